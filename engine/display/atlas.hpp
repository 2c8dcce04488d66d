// Frame records of a packed image (an atlas), as our art generator writes them.
// Rectangles and sizes are in pixels of the atlas image; frames are numbered from 1.
#pragma once
#include <cmath>
#include <string>
#include <vector>

namespace engine {

struct AtlasRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasSize {
  int width = 0, height = 0;
};

struct AtlasFrame {
  std::string name;            // source picture of the frame; informative only
  AtlasRect textureRect;       // where the stored pixels lie in the atlas image
  AtlasRect spriteColorRect;   // where those pixels lie inside the untrimmed frame
  AtlasSize spriteSourceSize;  // the untrimmed size of the frame
  bool spriteTrimmed = false;
  bool textureRotated = false;
};

struct AtlasData {
  std::vector<AtlasFrame> frames;  // frames[0] is frame 1
};

// A rectangle of the atlas in pixels of its twin with `k` times as many each way. Place
// and size are rounded on their own, so every frame keeps the same size wherever it lies
// (the generator and the game must agree on this to the pixel).
inline AtlasRect scaled(const AtlasRect& r, double k) {
  auto n = [k](int v) { return static_cast<int>(std::lround(v * k)); };
  return {n(r.x), n(r.y), n(r.width), n(r.height)};
}
inline AtlasSize scaled(const AtlasSize& s, double k) {
  return {static_cast<int>(std::lround(s.width * k)), static_cast<int>(std::lround(s.height * k))};
}

}  // namespace engine
