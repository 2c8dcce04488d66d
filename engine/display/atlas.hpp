// Frame records of a packed image (an atlas), as our art generator writes them.
// Rectangles and sizes are in pixels of the atlas image; frames are numbered from 1.
#pragma once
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

}  // namespace engine
