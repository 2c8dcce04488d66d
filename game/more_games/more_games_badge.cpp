/*
 * Shows a badge with a cycling icon and turns a tap on it into a visit to the developer page.
 * showwerbung loads the sounds, builds both images and arms the touch handler by timer; a tap then
 * leads through squeeze sound, short wait, parents' gate and page, each step started by the one
 * before. Those steps are guarded by lifetime_, so closing it in deletewerbung or the destructor
 * breaks the chain wherever it stands.
 */
#include "game/more_games/more_games_badge.hpp"

#include "engine/anim/timer.hpp"
#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/display/object.hpp"
#include "engine/display/sprite.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "game/parentgate/parentgate.hpp"
#include "game/settings.hpp"

namespace tilly {
namespace {

constexpr float kBadgeSize = 107;
constexpr engine::Ms kArmDelay = 600;
constexpr engine::Ms kOpenDelay = 50;

// The icon cycles through the sheet slowly: 2400 ms a step, 23 and 21 held twice as long,
// 24 and 25 never shown.
engine::Sequence iconanim() {
  engine::Sequence seq;
  seq.name = "iconanim";
  seq.frames = {23, 23, 21, 21, 22, 9,  10, 2,  8,  7,  6,  1, 3,
                4,  5,  11, 12, 13, 14, 15, 16, 17, 18, 20, 19};
  // The time is for one pass through the whole list: 25 entries in 60000 ms give the 2400 ms a
  // step.
  seq.time = 60000;
  seq.loopCount = 0;
  return seq;
}

}  // namespace

MoreGamesBadge::~MoreGamesBadge() {
  // The game may already be gone when the scene module is torn down: touch only what we own.
  lifetime_.close();
  for (auto it = timers_.rbegin(); it != timers_.rend(); ++it) it->cancel();
  // The handler captures this, so it must come off an image that the menu's group may keep after
  // this object has died.
  if (badge_) badge_->clearTouchHandler();
}

void MoreGamesBadge::showwerbung(engine::Group& group) {
  // The constructor closes the lifetime, so an open one means a badge is already up; it goes
  // first, or its images and timers would be left behind.
  if (lifetime_.open()) deletewerbung();
  lifetime_.reopen();
  auto& display = game_.display();
  auto& stage = game_.stage();

  newGameSound_ = game_.e.audio().load("werbung/Sounds_NewGameAvailable.wav");
  squeezeSound_ = game_.e.audio().load("squeeze-toy-1.wav");

  badge_ = display.newImage(&group, "werbung/werbeimg.png", kBadgeSize, kBadgeSize);
  // The position is the image's centre: with the screen's origin at 0 it is 53.5, and the badge
  // spans 0 to 107.
  badge_->x = stage.screenOriginX() + kBadgeSize / 2;
  badge_->y = stage.screenOriginY() + kBadgeSize / 2;
  stage.pin(badge_, engine::Stage::Edge::Near, engine::Stage::Edge::Near);
  badge_->setField("name", std::string("werbung"));
  badge_->setField("active", false);

  auto sheet = display.newImageSheet(kIconSheet, 48, 48, 25);
  auto sprite = display.newSprite(&group, sheet, {iconanim()});
  sprite->x = badge_->x - 0.5f;
  sprite->y = badge_->y - 4.5f;
  stage.pin(sprite, engine::Stage::Edge::Near, engine::Stage::Edge::Near);
  sprite->setSequence("iconanim");
  sprite->play();
  icon_ = sprite;

  // Until this timer fires the badge has no touch handler, so it cannot be tapped in its first 600
  // ms.
  keep(game_.e.timers().after(kArmDelay, lifetime_.guard([this] {
    if (!badge_) return;
    badge_->setTouchHandler(
        [this](engine::DisplayObject&, const engine::TouchEvent& ev) { return onTouch(ev); });
    if (game_.random(1, 6) == 3) game_.e.audio().play(newGameSound_);
  })));
}

bool MoreGamesBadge::onTouch(const engine::TouchEvent& ev) {
  auto badge = badge_;  // keeps the badge alive through this handler
  if (badge->getBool("active")) return true;
  if (ev.phase == engine::Phase::Began) {
    game_.e.input().setFocus(badge);
    badge->setField("isFocus", true);
  } else if ((ev.phase == engine::Phase::Ended || ev.phase == engine::Phase::Cancelled) &&
             badge->getBool("isFocus")) {
    // Set before the sound starts and cleared by listenAgain, whether the gate was passed or
    // turned away; in between, onTouch swallows every touch.
    badge->setField("active", true);
    // The page opens only once the squeeze has played out.
    auto squeezed = lifetime_.guard([this] {
      keep(game_.e.timers().after(kOpenDelay, lifetime_.guard([this] {
        engine::log::console("now showing the rateapp window!");
        auto listenAgain = lifetime_.guard([this] {
          if (badge_) badge_->setField("active", false);
        });
        askParent(game_, lifetime_.guard([this, listenAgain] {
          game_.services().openUrl(std::string(settings::kDeveloperPage));
          game_.services().analyticsLog("Opened RATE APP!");
          listenAgain();
        }),
                  listenAgain);
      })));
    });
    // A squeeze that could not be loaded must not leave the badge busy for good.
    if (squeezeSound_)
      game_.e.audio().play(squeezeSound_, squeezed);
    else
      squeezed();
    game_.e.input().releaseFocus();
    badge->setField("isFocus", false);
  }
  return true;
}

void MoreGamesBadge::keep(engine::Handle timer) {
  // Handles that have fired are dropped here, so the list does not grow with each tap.
  std::erase_if(timers_, [](const engine::Handle& h) { return !h.pending(); });
  timers_.push_back(std::move(timer));
}

void MoreGamesBadge::deletewerbung() {
  game_.e.audio().stopAll();
  lifetime_.close();
  for (auto it = timers_.rbegin(); it != timers_.rend(); ++it) it->cancel();
  timers_.clear();
  game_.e.audio().release(newGameSound_);
  game_.e.audio().release(squeezeSound_);
  if (badge_) badge_->clearTouchHandler();
  Game::remove(badge_);
  Game::remove(icon_);
  badge_.reset();
  icon_.reset();
}

}  // namespace tilly
