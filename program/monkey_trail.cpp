/*
 * Keeps the latest events in a ring of fixed-size slots and prints them on a fatal signal or a
 * sanitizer's report. start empties the ring, add records an event, and writeReport walks the ring
 * from the oldest line. CrashGuard publishes the trail through gTrail, which the signal handler
 * and the sanitizer callback read and clear, so the second of them to run prints nothing.
 */
#include "program/monkey_trail.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace program {
namespace {

// write may take only part of the bytes, so the loop carries on from there; an error or a zero
// result drops the rest.
void put(int fd, const char* s, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, s, n);
    if (w <= 0) return;
    s += w;
    n -= static_cast<size_t>(w);
  }
}
void put(int fd, const char* s) { put(fd, s, std::strlen(s)); }

// Decimal digits without the C library's formatting (not safe in a signal handler).
void putNumber(int fd, unsigned long long n) {
  // A 64-bit value has at most 20 digits. They are filled in from the end, and the do-while gives
  // 0 its one digit.
  char digits[24];
  size_t i = sizeof digits;
  do {
    digits[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  put(fd, digits + i, sizeof digits - i);
}

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
// Indexed like kSignals; filled by the guard's constructor for its destructor to put back.
struct sigaction gOld[std::size(kSignals)];
const MonkeyTrail* gTrail = nullptr;

void onSignal(int sig) {
  if (const MonkeyTrail* t = gTrail) {
    gTrail = nullptr;  // once, even if the report itself faults
    t->writeReport(STDERR_FILENO, sig == SIGABRT ? "the game aborted" : "the game crashed");
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void onSanitizerReport() {
  if (const MonkeyTrail* t = gTrail) {
    gTrail = nullptr;
    t->writeReport(STDERR_FILENO, "a sanitizer found a fault (its report is above)");
  }
}

}  // namespace
}  // namespace program

// Present in sanitizer builds only; the weak reference is null elsewhere.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace program {

void MonkeyTrail::start(uint64_t seed, long long events) {
  seed_ = seed;
  events_ = events;
  next_ = count_ = 0;
  current_ = 0;
}

void MonkeyTrail::add(long long number, const std::string& line) {
  current_ = number;
  // Longer lines are cut at 200 bytes; no terminator is stored, so lengths_ must go with the slot.
  const size_t n = std::min(line.size(), kLineLength);
  std::memcpy(lines_[next_], line.data(), n);
  lengths_[next_] = n;
  next_ = (next_ + 1) % kKept;
  count_ = std::min(count_ + 1, kKept);
}

void MonkeyTrail::writeReport(int fd, const char* why) const {
  put(fd, "monkey: FAULT at event ");
  putNumber(fd, static_cast<unsigned long long>(current_));
  put(fd, " of ");
  putNumber(fd, static_cast<unsigned long long>(events_));
  put(fd, ", seed ");
  putNumber(fd, seed_);
  put(fd, ": ");
  put(fd, why);
  put(fd, "\nmonkey: the same run again: tilly --headless --monkey ");
  putNumber(fd, static_cast<unsigned long long>(events_));
  put(fd, " --seed ");
  putNumber(fd, seed_);
  put(fd, " (with the same --screen)\nmonkey: the last ");
  putNumber(fd, count_);
  put(fd, " events, the faulty one last:\n");
  for (size_t i = 0; i < count_; ++i) {
    // After 53 events next_ is 3 and count_ 50: i = 0 gives slot 3 (event 4), i = 49 slot 2 (event
    // 53). Adding kKept first keeps the unsigned subtraction from wrapping.
    const size_t k = (next_ + kKept - count_ + i) % kKept;
    put(fd, "  ");
    put(fd, lines_[k], lengths_[k]);
    put(fd, "\n");
  }
}

MonkeyTrail::CrashGuard::CrashGuard(const MonkeyTrail& trail) {
  // Only the address is kept, so the trail must outlive the guard.
  gTrail = &trail;
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  // A sanitizer reports faults of memory and arithmetic itself and then calls us back;
  // taking those signals from it would lose its report.
  const bool sanitized = __sanitizer_set_death_callback != nullptr;
  for (size_t i = 0; i < std::size(kSignals); ++i)
    if (!sanitized || kSignals[i] == SIGABRT || kSignals[i] == SIGILL)
      sigaction(kSignals[i], &sa, &gOld[i]);
  if (sanitized) __sanitizer_set_death_callback(onSanitizerReport);
}

MonkeyTrail::CrashGuard::~CrashGuard() {
  gTrail = nullptr;
  const bool sanitized = __sanitizer_set_death_callback != nullptr;
  // The same test as in the constructor, so only handlers replaced there are restored.
  for (size_t i = 0; i < std::size(kSignals); ++i)
    if (!sanitized || kSignals[i] == SIGABRT || kSignals[i] == SIGILL)
      sigaction(kSignals[i], &gOld[i], nullptr);
  if (sanitized) __sanitizer_set_death_callback(nullptr);
}

}  // namespace program
