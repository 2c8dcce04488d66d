// A few worker threads that decode picture files while the game goes on: a scene asks for
// all its pictures as it is made, and they are decoded side by side instead of one after
// another in the frame that makes the scene.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class DecodePool {
 public:
  // Workers are started with the first job.
  explicit DecodePool(size_t workers);
  // Jobs not yet started are dropped (their futures report a broken promise); running ones
  // are waited for.
  ~DecodePool();
  DecodePool(const DecodePool&) = delete;
  DecodePool& operator=(const DecodePool&) = delete;

  template <class T>
  std::future<T> submit(std::function<T()> job) {
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(job));
    std::future<T> result = task->get_future();
    push([task] { (*task)(); });
    return result;
  }

 private:
  void push(std::function<void()> job);
  void work();
  size_t size_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace engine
