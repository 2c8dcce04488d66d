// A small seeded random generator (xorshift64*), so that every run draws the same numbers.
#pragma once
#include <cstdint>

namespace artgen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (s_ == 0) s_ = 1;
  }
  std::uint64_t next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
  }
  double unit() { return double(next() >> 11) / double(1ull << 53); }  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  int integer(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
  double signedUnit() { return unit() * 2 - 1; }

 private:
  std::uint64_t s_;
};

}  // namespace artgen
