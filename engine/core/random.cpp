#include "engine/core/random.hpp"

#include <limits>

namespace engine {

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  gen_.seed(seed);
}

// Our own mapping (rejection sampling), so the same seed gives the same numbers with
// every standard library.
int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  const uint64_t max = std::numeric_limits<uint64_t>::max();
  const uint64_t limit = max - (max % span + 1) % span;  // values <= limit map evenly
  uint64_t r;
  do {
    r = gen_();
  } while (r > limit);
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

double Random::fraction() { return static_cast<double>(gen_() >> 11) * 0x1.0p-53; }

}  // namespace engine
