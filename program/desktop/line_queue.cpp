/*
 * A detached thread reads the stream and pushes its lines into a deque under a mutex, and next()
 * takes the oldest from the front under the same mutex.
 */
#include "program/desktop/line_queue.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace program {

struct LineQueue::Shared {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<std::string> lines;
  bool ended = false;
};

LineQueue::LineQueue(std::istream& in) : shared_(std::make_shared<Shared>()) {
  // The stream is captured by reference, so it must outlive this thread, which nothing joins.
  std::thread([shared = shared_, &in] {
    for (std::string line; std::getline(in, line);) {
      std::lock_guard lock(shared->mutex);
      shared->lines.push_back(std::move(line));
      shared->arrived.notify_one();
    }
    std::lock_guard lock(shared->mutex);
    shared->ended = true;
    shared->arrived.notify_one();
  }).detach();
}

LineQueue::~LineQueue() = default;

LineQueue::Next LineQueue::next(std::chrono::milliseconds wait) {
  std::unique_lock lock(shared_->mutex);
  shared_->arrived.wait_for(lock, wait, [&] { return !shared_->lines.empty() || shared_->ended; });
  Next n;
  if (!shared_->lines.empty()) {
    n.line = std::move(shared_->lines.front());
    shared_->lines.pop_front();
  } else {
    // Looked at only when the deque is empty, so lines read before the end still come out first.
    n.ended = shared_->ended;
  }
  return n;
}

}  // namespace program
