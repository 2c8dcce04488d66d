// The letterboxed 480 x 320 content area on a device screen of any size. One uniform
// scale, centred; the screen-origin offsets (zero or negative) say where the real screen
// edges lie in content units. Nothing is clipped to the content area.
#pragma once
#include "engine/core/types.hpp"
#include <functional>
#include <memory>
#include <vector>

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
  // the content's centre are in view.
  void setScreen(int pixelWidth, int pixelHeight, float shownWidth, float shownHeight);

  float contentWidth() const { return kContentWidth; }
  float contentHeight() const { return kContentHeight; }
  float screenOriginX() const { return originX_; }  // <= 0
  float screenOriginY() const { return originY_; }  // <= 0
  float viewableContentWidth() const { return kContentWidth - 2 * originX_; }
  float viewableContentHeight() const { return kContentHeight - 2 * originY_; }
  float scale() const { return scale_; }         // device pixels per content unit
  bool hiRes() const { return scale_ >= 1.5f; }  // use "@2x" pictures
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  // Device pixels per CSS pixel (the browser's device pixel ratio; 1 on the desktop and
  // headless, whose windows are sized in pixels).
  void setPixelRatio(float ratio) { pixelRatio_ = ratio > 0 ? ratio : 1; }
  // CSS pixels one content unit covers.
  float cssPerUnit() const { return scale_ / pixelRatio_; }
  // A phone's screen, by the short side in CSS pixels; a small desktop window counts too.
  // Its controls take touches a fingertip wide, where a tablet's are wide enough as drawn.
  static constexpr float kPhoneShortSide = 500;  // CSS pixels
  static constexpr float kFingerCss = 44;        // about 7 mm, what a fingertip covers
  bool phone() const;
  // The least size in content units a control's touch area has: a fingertip on a phone,
  // 0 (as drawn) elsewhere.
  float fingerUnits() const { return phone() ? kFingerCss / cssPerUnit() : 0; }
  // Gives a control at least a fingertip's touch area on a phone (its own scale allowed for).
  void fitFinger(DisplayObject& control) const;

  Point toDevice(Point content) const;
  Point toContent(float px, float py) const;

  // Screen-edge pins. A scene places its corner buttons at the screen's edges; a pinned
  // object keeps its distance from the edges it is pinned to when they move (a resize
  // while the scene is up), so the screen keeps the letterbox of a fresh start and cuts
  // nothing off. x is kept from the left (Near) or right (Far) edge, y from the top (Near)
  // or bottom (Far). A covering rectangle stays the size of the whole screen and `extra`
  // units more, placed by its anchor. Pins end with the object; unpin ends one sooner.
  enum class Edge { None, Near, Far };
  void pin(const ObjectRef& object, Edge x, Edge y);
  void pinCover(const std::shared_ptr<Rect>& rect, float extra = 0);
  void unpin(const DisplayObject& object);
  // Told of every pinned object that a resize moved, and by how much: whatever is moving
  // it (a running tween) takes its way there along with it.
  std::function<void(DisplayObject&, float dx, float dy)> onPinMoved;

  // The default background colour, shown wherever no picture covers the screen.
  Colour background{255, 255, 255, 255};

  Group& root() { return *root_; }
  const Group& root() const { return *root_; }
  const std::shared_ptr<Group>& rootRef() { return root_; }
  // Above every scene: alerts and the scene manager's transition overlays.
  Group& overlay() { return *overlay_; }
  const Group& overlay() const { return *overlay_; }

 private:
  std::shared_ptr<Group> root_;
  std::shared_ptr<Group> overlay_;
  // The distance from each pinned edge is kept, not moved by each resize's difference:
  // differences add up rounding, and a badge taken through a few window sizes and back
  // came to rest a hundred-thousandth of a pixel above its place, which the software
  // renderer draws a whole pixel row higher. `placed` says where the pin last put it: an
  // object the game has moved since keeps its new distance.
  struct Axis {
    Edge edge = Edge::None;
    float distance = 0, placed = 0;
  };
  struct Pin {
    std::weak_ptr<DisplayObject> object;
    Axis x, y;
    bool cover = false;
    float extra = 0;
  };
  static void keep(Axis& axis, float& position, float oldEdge, float newEdge);
  float edgeX(Edge e, float origin) const;
  float edgeY(Edge e, float origin) const;
  std::vector<Pin> pins_;
  void movePins(float oldOriginX, float oldOriginY);
  void dropEndedPins();
  void cover(Rect& rect, float extra) const;
  int pixelWidth_ = 960, pixelHeight_ = 640;
  float scale_ = 2, originX_ = 0, originY_ = 0;
  float pixelRatio_ = 1;
};

}  // namespace engine
