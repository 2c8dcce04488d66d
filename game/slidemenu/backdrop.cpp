#include "game/slidemenu/backdrop.hpp"
#include "game/shared/backdrop_picture.hpp"

#include "engine/anim/timer.hpp"
#include "engine/display/object.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "game/slidemenu/sky.hpp"

namespace tilly {
namespace {

constexpr float kCloudMargin = 160;  // a cloud wraps round once this far past the edge
constexpr int kCloudTop = 20, kCloudBottom = 280;

}  // namespace

void Backdrop::make() {
  auto& d = game_.display();
  const auto& stage = game_.stage();
  const float cx = stage.contentWidth() / 2, cy = stage.contentHeight() / 2;

  // Read once: the sky stays as it is while the menu is open across an hour.
  sky_ = newBackdrop(d, &view_, skyForHour(game_.services().localTime().hour), 570, 360);
  sky_->x = cx;
  sky_->y = cy;

  cloud1_ = d.newImage(&view_, "cloud01.png", 128, 74);
  cloud1_->x = static_cast<float>(game_.random(0, 300));
  cloud1_->y = static_cast<float>(game_.random(kCloudTop, kCloudBottom));
  cloud2_ = d.newImage(&view_, "cloud02.png", 114, 54);
  cloud2_->x = static_cast<float>(game_.random(0, 270));
  cloud2_->y = static_cast<float>(game_.random(kCloudTop, kCloudBottom));
  // The near cloud drifts twice as fast as the far one.
  cloud1Timer_ = game_.e.timers().after(
      100, [this] { drift(cloud1_); }, 0);
  cloud2Timer_ = game_.e.timers().after(
      50, [this] { drift(cloud2_); }, 0);

  landscape_ = newBackdrop(d, &view_, "chooselevelbg.png", 570, 360);
  landscape_->x = cx;
  landscape_->y = cy;
}

void Backdrop::drift(const engine::ObjectRef& cloud) {
  if (!cloud || cloud->removed()) return;
  const auto& stage = game_.stage();
  cloud->x += 1;
  if (cloud->x > stage.contentWidth() + stage.screenOriginX() + kCloudMargin) {
    cloud->x = stage.screenOriginX() - kCloudMargin;
    cloud->y = static_cast<float>(game_.random(kCloudTop, kCloudBottom));
  }
}

void Backdrop::remove() {
  for (auto* object : {&landscape_, &sky_, &cloud1_, &cloud2_}) {
    Game::remove(*object);
    object->reset();
  }
  Game::cancel(cloud1Timer_);
  Game::cancel(cloud2Timer_);
}

}  // namespace tilly
