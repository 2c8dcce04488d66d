// What every renderer keeps of the frame it has shown, and when a capture may read a
// layer's kept picture instead of drawing the layer: the same rules on every backend.
#pragma once
#include <optional>

#include "engine/render/draw_list.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// The list with its cached layers' objects taken out: they are in the layers' kept
// pictures. Drawn again, it shows the frame as it was shown (a screenshot, a lazy frame).
DrawList withoutLayerContent(const DrawList& list);

// Whether a layer's kept picture, showing `held`, is exactly what `cached` asks for: a
// capture may read it then, and draws the layer itself otherwise.
bool keptPictureShows(const std::optional<CachedLayerState>& held, const CachedLayer& cached);

// Pixels read from a target drawn over premultiplied colour, back to straight alpha.
void unpremultiply(Pixels& p);

// The frame a screen shows (kept without its layers' content), so that a frame that would
// show the same pixels is neither drawn nor presented: at rest the game costs no drawing.
class ScreenFrame {
 public:
  // Whether drawing `list` on a screen of w x h pixels would show what it shows already.
  bool showsAlready(const DrawList& list, int w, int h) const;
  // `list` was drawn on the screen at w x h pixels and shows there.
  void shown(const DrawList& list, int w, int h);
  // `list` is the frame of record but is drawn only when its pixels are asked for.
  void keep(const DrawList& list) { last_ = withoutLayerContent(list); }
  // The screen's pixels may be gone (uncovered, resized, a lost device or context): the
  // next frame is drawn even when it equals the last.
  void forget() { onScreen_ = false; }
  const DrawList& last() const { return last_; }

 private:
  DrawList last_;
  bool onScreen_ = false;  // the screen shows last_ at width_ x height_
  int width_ = 0, height_ = 0;
};

}  // namespace engine
