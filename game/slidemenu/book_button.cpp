/*
 * Turns one press into a single scene change. The touch handler passes a finished press to the
 * opening step, which marks the button busy, lets the menu clear itself through its callback, lays
 * the catcher over the screen and starts the click. The end of the click, or its absence, then
 * starts a short delay that leads to the colouring book. The busy mark is stored on the picture
 * itself, so the button must be made before it can be marked.
 */
#include "game/slidemenu/book_button.hpp"

#include "engine/anim/timer.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/slidemenu/fade_in.hpp"

namespace tilly {
namespace {
constexpr float kSize = 93;
constexpr double kOpenDelay = 0.1;  // seconds, counted in frames
constexpr engine::Ms kFade = 300;
}  // namespace

BookButton::BookButton(Game& game, engine::Group& view, const MenuSounds& sounds)
    : game_(game),
      view_(view),
      sounds_(sounds),
      arming_([this](engine::DisplayObject& self, const engine::TouchEvent& event) {
        return touched(self, event);
      }) {}

void BookButton::make() {
  const auto& stage = game_.stage();
  button_ = game_.display().newImage(&view_, "coloringbook/images/coloringbook.png", kSize, kSize);
  button_->x = stage.screenOriginX() + 52;
  // The middle lies 139.5 units (1.5 × 93) above the screen's bottom edge.
  button_->y = stage.contentHeight() - stage.screenOriginY() - 1.5f * kSize;
  game_.stage().pin(button_, engine::Stage::Edge::Near, engine::Stage::Edge::Far);
  button_->alpha = 0;
  button_->setField("active", false);
  arming_.setTarget(button_);
  fadeInThenArm(game_, button_, "showbookbutton", "bookcreatetimer", [this] { arming_.arm(); });
}

void BookButton::markBusy() {
  // Without a picture this does nothing, and busy() stays false.
  if (button_) button_->setField("active", true);
}

bool BookButton::touched(engine::DisplayObject& self, const engine::TouchEvent& event) {
  // A busy button still swallows the touch, so a second tap cannot open the book twice.
  if (busy()) return true;
  if (event.phase == engine::Phase::Began) {
    game_.e.input().setFocus(self.shared_from_this());
  } else if (event.phase == engine::Phase::Ended || event.phase == engine::Phase::Cancelled) {
    open();
  }
  return true;
}

void BookButton::open() {
  markBusy();
  if (onOpen) onOpen();
  game_.e.input().releaseFocus();

  // Shields everything: from now on no touch reaches the menu.
  const auto& stage = game_.stage();
  catcher_ = game_.display().newImage(&view_, "coloringbook/images/catchimage.png", 570, 360);
  catcher_->pastEdge = engine::Image::PastEdge::Stretch;  // plain, and catches every touch
  catcher_->x = stage.contentWidth() / 2;
  catcher_->y = stage.contentHeight() / 2;
  catcher_->setTouchHandler([](engine::DisplayObject&, const engine::TouchEvent&) { return true; });

  // The closures hold the game, not this button, which may be removed before the click ends.
  Game& game = game_;
  auto go = [&game] {
    game.e.frameCalls().after(kOpenDelay, [&game] {
      game.scenes().gotoScene("coloringbook.drawing", engine::Effect::Fade, kFade);
    });
  };
  // A click that cannot sound would never report its end; the book opens all the same.
  if (sounds_.click)
    game_.e.audio().play(sounds_.click, go);
  else
    go();
}

// Resetting the pointers makes made() and busy() false again, so make() can start afresh.
void BookButton::remove() {
  Game::remove(button_);
  button_.reset();
  Game::remove(catcher_);
  catcher_.reset();
}

}  // namespace tilly
