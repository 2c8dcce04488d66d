// The one seeded random generator of a run. Same seed, same numbers.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  // A whole number from the closed range [lo, hi]; both ends included. lo <= hi.
  int range(int lo, int hi);
  // A fraction in [0, 1).
  double fraction();

 private:
  uint64_t seed_ = 1;
  std::mt19937_64 gen_;
};

}  // namespace engine
