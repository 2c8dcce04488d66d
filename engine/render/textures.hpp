// Loaded pictures, shared between objects. The cache releases pictures that no object
// uses on a memory trim.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using TextureId = uint32_t;  // 0 = none

// A picture loaded by the renderer.
struct TextureRef {
  TextureId id = 0;
  int pixelWidth = 0, pixelHeight = 0;
  std::string file;  // the file actually loaded (may be the @2x twin)
};

// Alpha of a mask picture, row by row, one byte a pixel.
struct AlphaMap {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;
  // Alpha at a fraction (u, v) in [0, 1] of the picture; 0 outside.
  uint8_t at(float u, float v) const;
};

}  // namespace engine
