// Lines of a stream read on a thread of their own, so a window's loop can take them as
// they come without waiting for the next: the window keeps following its events while a
// script thinks. The reading thread is left behind at the end (it may be blocked on a
// read that never comes); what it shares lives as long as it does.
#pragma once
#include <chrono>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace program {

class LineQueue {
 public:
  explicit LineQueue(std::istream& in);
  ~LineQueue();
  LineQueue(const LineQueue&) = delete;
  LineQueue& operator=(const LineQueue&) = delete;

  struct Next {
    std::optional<std::string> line;  // nothing when none came within the wait
    bool ended = false;               // the stream has ended and every line was taken
  };
  // The next line, waiting up to `wait` for one.
  Next next(std::chrono::milliseconds wait);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace program
