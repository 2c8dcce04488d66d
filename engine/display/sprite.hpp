// Frame sheets, atlases and animated images (sprites) that play named sequences.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.hpp"
#include "engine/display/atlas.hpp"
#include "engine/display/object.hpp"

namespace engine {

// One frame of a sheet: where its pixels lie in the picture, and how it sits in its
// untrimmed frame. Pixel values are of the picture as loaded (the @2x twin included);
// the frame's size in content units is given separately.
struct SheetFrame {
  AtlasRect texture;     // pixels in the picture
  AtlasRect colourRect;  // where those pixels lie inside the untrimmed frame (its pixels)
  AtlasSize sourceSize;  // untrimmed frame size in pixels
};

struct ImageSheet {
  std::string file;  // the name the game uses
  std::shared_ptr<TextureRef> texture;
  std::vector<SheetFrame> frames;  // frames[0] is frame 1
  float unitsPerPixel = 1;         // content units per sheet pixel
};
using SheetRef = std::shared_ptr<const ImageSheet>;

// A named sequence: either `count` frames from `start`, or an explicit list of frames.
struct Sequence {
  std::string name{};
  int start = 1;
  int count = 1;
  std::vector<int> frames{};  // when not empty, used instead of start/count
  Ms time = 1000;             // one pass through the sequence
  int loopCount = 0;          // 0 = for ever; n = n passes, then the last frame stays
  int frameCount() const { return frames.empty() ? count : static_cast<int>(frames.size()); }
  int frameAt(int step) const { return frames.empty() ? start + step : frames.at(step); }
};

class Sprite : public DisplayObject {
 public:
  Kind kind() const override { return Kind::Sprite; }

  // Makes the named sequence current at its first frame, not playing. Unknown names are
  // logged and ignored.
  void setSequence(const std::string& name);
  void play();
  void pause();
  bool isPlaying() const { return playing_; }
  const std::string& sequence() const { return current_.name; }
  int frame() const;  // the sheet frame shown now (1-based)
  // The sheet frame shown now, with its size: nullptr when the sheet has no such frame.
  const SheetFrame* sheetFrame() const;

  const SheetRef& sheet() const { return sheet_; }
  // Advances the animation to the engine's time; called by the engine every frame.
  void update(Ms now);

 private:
  friend class Display;
  SheetRef sheet_;
  std::vector<Sequence> sequences_;
  Sequence current_;
  bool playing_ = false;
  Ms playStart_ = 0;  // engine time the current pass began (adjusted on pause/play)
  Ms pausedAt_ = 0;
  Ms now_ = 0;
  int step_ = 0;
  std::shared_ptr<const Ms> clock_;  // the engine's time, shared by the Display
  Ms clockNow() const { return clock_ ? *clock_ : now_; }
  void fitFrame();  // size of the current frame, content units
};

}  // namespace engine
