#include "engine/display/stage.hpp"

#include <algorithm>

namespace engine {

Stage::Stage() : root_(std::make_shared<Group>()), overlay_(std::make_shared<Group>()) {
  setScreen(960, 640);
}

void Stage::setScreen(int pixelWidth, int pixelHeight) {
  setScreen(pixelWidth, pixelHeight, kContentWidth, kContentHeight);
}

void Stage::setScreen(int pixelWidth, int pixelHeight, float shownWidth, float shownHeight) {
  pixelWidth_ = std::max(1, pixelWidth);
  pixelHeight_ = std::max(1, pixelHeight);
  scale_ = std::min(pixelWidth_ / std::max(kContentWidth, shownWidth),
                    pixelHeight_ / std::max(kContentHeight, shownHeight));
  const float offX = (pixelWidth_ - kContentWidth * scale_) / 2;
  const float offY = (pixelHeight_ - kContentHeight * scale_) / 2;
  const float oldX = originX_, oldY = originY_;
  originX_ = -offX / scale_;
  originY_ = -offY / scale_;
  movePins(oldX, oldY);
}

void Stage::pin(const ObjectRef& object, Edge x, Edge y) {
  if (!object) return;
  dropEndedPins();  // scenes come and go without a resize in between
  pins_.push_back({object, x, y, false, 0});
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
  pins_.push_back({rect, Edge::None, Edge::None, true, extra});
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

void Stage::movePins(float oldOriginX, float oldOriginY) {
  dropEndedPins();
  auto move = [](float& v, Edge e, float delta) {
    if (e == Edge::Near) v += delta;
    if (e == Edge::Far) v -= delta;
  };
  for (const auto& p : pins_) {
    auto o = p.object.lock();
    if (p.cover) {
      cover(static_cast<Rect&>(*o), p.extra);
      continue;
    }
    const float x = o->x, y = o->y;
    move(o->x, p.x, originX_ - oldOriginX);
    move(o->y, p.y, originY_ - oldOriginY);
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
