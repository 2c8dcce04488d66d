/*
 * Runs queued jobs on worker threads, taking the oldest first. push and work share the queue under
 * mutex_, but a job runs unlocked, so others can be queued and taken meanwhile.
 */
#include "engine/backend/sdl/decode_pool.hpp"

#include <SDL.h>

#include <algorithm>

namespace engine {

DecodePool::DecodePool(size_t workers) : size_(std::max<size_t>(1, workers)) {}

DecodePool::~DecodePool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // Joined without holding the lock, which the workers need to leave their wait.
  for (auto& t : threads_) t.join();
}

void DecodePool::push(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    // Adds one thread per push until size_ is reached.
    if (threads_.size() < size_) threads_.emplace_back([this] { work(); });
  }
  wake_.notify_one();
}

void DecodePool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) break;  // stopping
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
  SDL_TLSCleanup();  // SDL's per-thread error text, kept for threads it did not start
}

}  // namespace engine
