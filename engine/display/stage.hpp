// The letterboxed 480 x 320 content area on a device screen of any size. One uniform
// scale, centred; the screen-origin offsets (zero or negative) say where the real screen
// edges lie in content units. Nothing is clipped to the content area.
#pragma once
#include "engine/core/types.hpp"
#include "engine/display/object.hpp"

namespace engine {

class Stage {
 public:
  static constexpr float kContentWidth = 480;
  static constexpr float kContentHeight = 320;

  Stage();
  // The device screen (window or offscreen target) in pixels; recomputes the letterbox.
  void setScreen(int pixelWidth, int pixelHeight);
  // The same, scaled so that at least `shownWidth` x `shownHeight` content units around
  // the content's centre are in view: a window resized while a scene is up keeps what the
  // scene placed at its old screen edges on the screen.
  void setScreen(int pixelWidth, int pixelHeight, float shownWidth, float shownHeight);

  float contentWidth() const { return kContentWidth; }
  float contentHeight() const { return kContentHeight; }
  float screenOriginX() const { return originX_; }  // <= 0
  float screenOriginY() const { return originY_; }  // <= 0
  float viewableContentWidth() const { return kContentWidth - 2 * originX_; }
  float viewableContentHeight() const { return kContentHeight - 2 * originY_; }
  float scale() const { return scale_; }  // device pixels per content unit
  bool hiRes() const { return scale_ >= 1.5f; }  // use "@2x" pictures
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  Point toDevice(Point content) const;
  Point toContent(float px, float py) const;

  // The default background colour, shown wherever no picture covers the screen.
  Color background{255, 255, 255, 255};

  Group& root() { return *root_; }
  const std::shared_ptr<Group>& rootRef() { return root_; }
  // Above every scene: alerts and the scene manager's transition overlays.
  Group& overlay() { return *overlay_; }

 private:
  std::shared_ptr<Group> root_;
  std::shared_ptr<Group> overlay_;
  int pixelWidth_ = 960, pixelHeight_ = 640;
  float scale_ = 2, originX_ = 0, originY_ = 0;
};

}  // namespace engine
