// The monkey's trail: the last 50 things it did, kept in fixed memory so that a crash
// handler or a sanitizer's last call can still print them with write() alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace program {

class MonkeyTrail {
 public:
  static constexpr size_t kKept = 50;
  static constexpr size_t kLineLength = 200;

  // The run's seed and length, for the "run it again" line of a report.
  void start(uint64_t seed, long long events);
  // Event `number` (from 1) is about to run; `line` says what it is.
  void add(long long number, const std::string& line);
  long long current() const { return current_; }

  // Writes the report of a fault (`why`) with every kept line to a file descriptor,
  // using only write(): safe inside a signal handler.
  void writeReport(int fd, const char* why) const;

  // While alive, a crash (SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL) or a sanitizer's
  // report prints this trail's report on standard error before the program dies.
  class CrashGuard {
   public:
    explicit CrashGuard(const MonkeyTrail& trail);
    ~CrashGuard();
    CrashGuard(const CrashGuard&) = delete;
    CrashGuard& operator=(const CrashGuard&) = delete;
  };

 private:
  char lines_[kKept][kLineLength] = {};
  size_t lengths_[kKept] = {};
  size_t next_ = 0, count_ = 0;
  long long current_ = 0, events_ = 0;
  uint64_t seed_ = 0;
};

}  // namespace program
