#include "engine/display/stage.hpp"

#include <algorithm>

namespace engine {

Stage::Stage() : root_(std::make_shared<Group>()), overlay_(std::make_shared<Group>()) { setScreen(960, 640); }

void Stage::setScreen(int pixelWidth, int pixelHeight) { setScreen(pixelWidth, pixelHeight, kContentWidth, kContentHeight); }

void Stage::setScreen(int pixelWidth, int pixelHeight, float shownWidth, float shownHeight) {
  pixelWidth_ = std::max(1, pixelWidth);
  pixelHeight_ = std::max(1, pixelHeight);
  scale_ = std::min(pixelWidth_ / std::max(kContentWidth, shownWidth), pixelHeight_ / std::max(kContentHeight, shownHeight));
  const float offX = (pixelWidth_ - kContentWidth * scale_) / 2;
  const float offY = (pixelHeight_ - kContentHeight * scale_) / 2;
  originX_ = -offX / scale_;
  originY_ = -offY / scale_;
}

Point Stage::toDevice(Point c) const { return {(c.x - originX_) * scale_, (c.y - originY_) * scale_}; }

Point Stage::toContent(float px, float py) const { return {px / scale_ + originX_, py / scale_ + originY_}; }

}  // namespace engine
