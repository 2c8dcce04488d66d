#include "engine/platform/page_writes.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

bool validPageName(const std::string& name) {
  return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

PageWrites::PageWrites(Platform& platform) : platform_(platform) {}

PageWrites::~PageWrites() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void PageWrites::keep(const std::string& name, Record record) {
  {
    std::lock_guard lock(mutex_);
    auto same = std::find_if(waiting_.begin(), waiting_.end(),
                             [&](const auto& w) { return w.first == name; });
    if (same != waiting_.end()) {
      same->second = std::move(record);
    } else {
      waiting_.emplace_back(name, std::move(record));
    }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  }
  // The browser build has no threads: its store takes the record and writes on its own.
  ending_ = true;
  work();
  ending_ = false;
#else
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  }
  changed_.notify_all();
#endif
}

void PageWrites::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

bool PageWrites::underWay() {
  std::lock_guard lock(mutex_);
  return !waiting_.empty() || writing_;
}

void PageWrites::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // ending, and nothing left to keep
    auto [name, record] = std::move(waiting_.front());
    waiting_.pop_front();
    writing_ = true;
    lock.unlock();
    std::string why;
    const auto bytes = record();
    const bool ok = !bytes || platform_.writePage(name, *bytes, &why);
    lock.lock();
    writing_ = false;
    if (!ok && !toldOfFailure_) {
      toldOfFailure_ = true;
      log::warn("cannot keep the drawing (" + why + "); the game plays on");
    }
    changed_.notify_all();
  }
}

}  // namespace engine
