/*
 * Carries the page's screen size and pointer events into the engine. A new size goes to the
 * renderer and the stage alike. Pointer events pass through oneFinger_, and a touch it hands back
 * is mapped to content coordinates before the engine gets it.
 */
#include "engine/backend/web/web_screen.hpp"

#include <emscripten/html5.h>

#include <algorithm>

#include "engine/backend/web/web_renderer.hpp"
#include "engine/core/log.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"

namespace engine::web {

void WebScreen::resize(int width, int height) {
  // The pixel ratio is read again only past this check, together with a new size.
  if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
  width_ = width;
  height_ = height;
  renderer_.setSize(width, height);
  e_.stage().setPixelRatio(static_cast<float>(emscripten_get_device_pixel_ratio()));
  e_.stage().setScreen(width, height);
  log::info("page: screen " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels, scale " + std::to_string(e_.stage().scale()));
}

void WebScreen::pointer(int phase, int pointer, bool mouse, float x, float y) {
  // Any number but 0, 1 or 2 cancels: 3 does, and so does -1.
  const Phase p = phase == 0   ? Phase::Began
                  : phase == 1 ? Phase::Moved
                  : phase == 2 ? Phase::Ended
                               : Phase::Cancelled;
  // A mouse is pointer 0 whatever number came in; the device still tells it from finger 0.
  const OneFinger::Pointer who{mouse ? OneFinger::Device::Mouse : OneFinger::Device::Finger,
                               mouse ? 0 : pointer};
  if (auto t = oneFinger_.feed(p, who, x, y)) deliver(*t);
}

void WebScreen::cancelTouch() {
  if (auto t = oneFinger_.cancel()) deliver(*t);
}

void WebScreen::deliver(const OneFinger::Touch& t) {
  Point c = e_.stage().toContent(t.x, t.y);
  e_.touch(t.phase, c.x, c.y);
}

}  // namespace engine::web
