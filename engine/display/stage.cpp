/*
 * Fits the fixed content area into a screen of any size and keeps pinned objects at the screen's
 * edges. setScreen derives one scale and the origin offsets, which the point conversions, edge
 * positions and covering rectangles all read. It then runs movePins, which re-places each live pin
 * from the old and new origins. Pins hold weak references, so they never keep an object alive.
 */
#include "engine/display/stage.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Stage::Stage() : root_(std::make_shared<Group>()), overlay_(std::make_shared<Group>()) {
  setScreen(960, 640);
}

void Stage::setScreen(int pixelWidth, int pixelHeight) {
  setScreen(pixelWidth, pixelHeight, kContentWidth, kContentHeight);
}

void Stage::setScreen(int pixelWidth, int pixelHeight, float shownWidth, float shownHeight) {
  // At least one pixel each way keeps the scale above zero, since the origins and toContent divide
  // by it.
  pixelWidth_ = std::max(1, pixelWidth);
  pixelHeight_ = std::max(1, pixelHeight);
  scale_ = std::min(pixelWidth_ / std::max(kContentWidth, shownWidth),
                    pixelHeight_ / std::max(kContentHeight, shownHeight));
  // At 1280 x 640 the scale is 2, the side bars are (1280 - 960) / 2 = 160 pixels each, and
  // originX_ becomes -80.
  const float offX = (pixelWidth_ - kContentWidth * scale_) / 2;
  const float offY = (pixelHeight_ - kContentHeight * scale_) / 2;
  // Saved before being overwritten: keep() measures an object moved since its last placing from
  // where the edge was then.
  const float oldX = originX_, oldY = originY_;
  originX_ = -offX / scale_;
  originY_ = -offY / scale_;
  movePins(oldX, oldY);
}

bool Stage::phone() const {
  return static_cast<float>(std::min(pixelWidth_, pixelHeight_)) / pixelRatio_ < kPhoneShortSide;
}

void Stage::fitFinger(DisplayObject& control) const {
  const float f = fingerUnits();
  if (f <= 0 || !(control.xScale > 0) || !(control.yScale > 0)) return;
  // Divided by the control's scale, which enlarges or shrinks the area again: 44 units at scale
  // 0.5 ask for 88.
  control.setTouchArea(f / control.xScale, f / control.yScale);
}

void Stage::pin(const ObjectRef& object, Edge x, Edge y) {
  if (!object) return;
  // NAN equals nothing, so the first keep() must measure the distance; with both edges the same it
  // moves nothing.
  dropEndedPins();  // scenes come and go without a resize in between
  // Where it stands now is where the scene put it: its distances are taken from there.
  Pin p{object, {x, 0, NAN}, {y, 0, NAN}};
  keep(p.x, object->x, edgeX(x, originX_), edgeX(x, originX_));
  keep(p.y, object->y, edgeY(y, originY_), edgeY(y, originY_));
  pins_.push_back(p);
}

float Stage::edgeX(Edge e, float origin) const {
  return e == Edge::Far ? kContentWidth - origin : origin;
}

float Stage::edgeY(Edge e, float origin) const {
  return e == Edge::Far ? kContentHeight - origin : origin;
}

void Stage::keep(Axis& axis, float& position, float oldEdge, float newEdge) {
  if (axis.edge == Edge::None) return;
  // On a grid of 1/1024 of a unit, far finer than a pixel on any screen, so that the
  // rounding of "edge + distance" in the scene's own layout does not come back.
  if (position != axis.placed) axis.distance = std::round((position - oldEdge) * 1024) / 1024;
  // An unmoved edge leaves the position exactly as it was, not snapped to the grid. Pinned Far at
  // x = 460, the distance is -20; when that edge goes from 480 to 560, x becomes 540.
  if (oldEdge != newEdge) position = newEdge + axis.distance;
  axis.placed = position;
}

void Stage::dropEndedPins() {
  std::erase_if(pins_, [](const Pin& p) {
    auto o = p.object.lock();
    return !o || o->removed();
  });
}

void Stage::pinCover(const std::shared_ptr<Rect>& rect, float extra) {
  if (!rect) return;
  dropEndedPins();
  Pin p{rect, {}, {}};
  p.cover = true;
  p.extra = extra;
  pins_.push_back(p);
  cover(*rect, extra);
}

void Stage::unpin(const DisplayObject& object) {
  std::erase_if(pins_, [&](const Pin& p) { return p.object.lock().get() == &object; });
}

void Stage::cover(Rect& rect, float extra) const {
  const float w = viewableContentWidth() + extra, h = viewableContentHeight() + extra;
  rect.setSize(w, h);
  rect.x = originX_ - extra / 2 + rect.anchorX * w;
  rect.y = originY_ - extra / 2 + rect.anchorY * h;
}

// Ended pins go first, so every lock() in the loop yields an object.
void Stage::movePins(float oldOriginX, float oldOriginY) {
  dropEndedPins();
  for (auto& p : pins_) {
    auto o = p.object.lock();
    if (p.cover) {
      cover(static_cast<Rect&>(*o), p.extra);
      continue;
    }
    const float x = o->x, y = o->y;
    keep(p.x, o->x, edgeX(p.x.edge, oldOriginX), edgeX(p.x.edge, originX_));
    keep(p.y, o->y, edgeY(p.y.edge, oldOriginY), edgeY(p.y.edge, originY_));
    if (onPinMoved && (o->x != x || o->y != y)) onPinMoved(*o, o->x - x, o->y - y);
  }
}

Point Stage::toDevice(Point c) const {
  return {(c.x - originX_) * scale_, (c.y - originY_) * scale_};
}

Point Stage::toContent(float px, float py) const {
  return {px / scale_ + originX_, py / scale_ + originY_};
}

}  // namespace engine
