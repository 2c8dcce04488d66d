/*
 * Reads one mask pixel by fractional position, giving 0 where there is none.
 */
#include "engine/render/textures.hpp"

#include <algorithm>

namespace engine {

uint8_t AlphaMap::at(float u, float v) const {
  // The negated tests also refuse NaN, before the casts to int.
  if (width <= 0 || height <= 0 || !(u >= 0) || !(v >= 0) || u > 1 || v > 1) return 0;
  // At width 4, u = 1 gives 4, held to the last column, 3.
  const int px = std::min(width - 1, static_cast<int>(u * width));
  const int py = std::min(height - 1, static_cast<int>(v * height));
  const size_t i = static_cast<size_t>(py) * width + px;
  return i < alpha.size() ? alpha[i] : 0;
}

}  // namespace engine
