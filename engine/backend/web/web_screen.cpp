#include "engine/backend/web/web_screen.hpp"

#include <algorithm>

#include "engine/backend/web/web_renderer.hpp"
#include "engine/core/log.hpp"

namespace engine::web {

WebScreen::WebScreen(Engine& engine, WebRenderer& renderer) : e_(engine), renderer_(renderer) {
  // Runs in every frame before the scene manager builds a requested scene.
  e_.runAs(0, [&] {
    sceneWatch_ = e_.onEnterFrame([this] {
      const bool changing = e_.scenes->changing();
      if (changing && !wasChanging_) layOutAfresh();
      wasChanging_ = changing;
    });
  });
}

WebScreen::~WebScreen() { sceneWatch_.cancel(); }

void WebScreen::resize(int width, int height) {
  if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
  width_ = width;
  height_ = height;
  renderer_.setSize(width, height);
  e_.stage.setScreen(width, height, layoutW_, layoutH_);
  layoutW_ = std::max(layoutW_, e_.stage.viewableContentWidth());
  layoutH_ = std::max(layoutH_, e_.stage.viewableContentHeight());
  log::info("page: screen " + std::to_string(width) + "x" + std::to_string(height) + " pixels, scale " +
            std::to_string(e_.stage.scale()));
}

void WebScreen::layOutAfresh() {
  if (width_ <= 0 || height_ <= 0) return;
  e_.stage.setScreen(width_, height_);
  layoutW_ = e_.stage.viewableContentWidth();
  layoutH_ = e_.stage.viewableContentHeight();
}

void WebScreen::pointer(int phase, int pointer, bool mouse, float x, float y) {
  const Phase p = phase == 0 ? Phase::Began : phase == 1 ? Phase::Moved : phase == 2 ? Phase::Ended : Phase::Cancelled;
  const OneFinger::Pointer who{mouse ? OneFinger::Device::Mouse : OneFinger::Device::Finger, mouse ? 0 : pointer};
  if (auto t = oneFinger_.feed(p, who, x, y)) deliver(*t);
}

void WebScreen::cancelTouch() {
  if (auto t = oneFinger_.cancel()) deliver(*t);
}

void WebScreen::deliver(const OneFinger::Touch& t) {
  Point c = e_.stage.toContent(t.x, t.y);
  e_.touch(t.phase, c.x, c.y);
}

}  // namespace engine::web
