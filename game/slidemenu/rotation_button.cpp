/*
 * Runs a switch whose whole state is the picture's `on` field: a timer turns the picture while it
 * is true, and a finished touch flips it. make() starts the timer at once, but touches wait until
 * the fade-in has called arm(). The timer's callback holds `this`, so stopSpin() or remove() has
 * to end it before the button object goes.
 */
#include "game/slidemenu/rotation_button.hpp"

#include "engine/anim/timer.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "game/slidemenu/fade_in.hpp"

namespace tilly {
namespace {
constexpr engine::Ms kSpinTick = 20;
constexpr float kSpinStep = -3;  // degrees a tick: 150 degrees a second, anticlockwise
}  // namespace

RotationButton::RotationButton(Game& game, engine::Group& view, const MenuSounds& sounds)
    : game_(game),
      view_(view),
      sounds_(sounds),
      arming_([this](engine::DisplayObject& self, const engine::TouchEvent& event) {
        return touched(self, event);
      }) {}

void RotationButton::make(bool startOn) {
  const auto& stage = game_.stage();
  button_ = game_.display().newImage(&view_, "piecerotbutton.png", 86, 86);
  button_->x = stage.screenOriginX() + 48;
  button_->y = stage.contentHeight() - stage.screenOriginY() - 45;
  game_.stage().pin(button_, engine::Stage::Edge::Near, engine::Stage::Edge::Far);
  button_->alpha = 0;
  button_->setField("on", startOn);
  spin_ = game_.e.timers().after(
      kSpinTick,
      [this] {
        // The timer ticks on while the switch is off and merely skips the turn, so switching on
        // again carries on from the angle reached.
        if (on()) button_->rotation += kSpinStep;
      },
      0);
  arming_.setTarget(button_);
  fadeInThenArm(game_, button_, "showrotbutton1", "rotmetimer1", [this] { arming_.arm(); });
}

bool RotationButton::touched(engine::DisplayObject& self, const engine::TouchEvent& event) {
  game_.e.input().setFocus(self.shared_from_this());
  if (event.phase == engine::Phase::Ended || event.phase == engine::Phase::Cancelled) {
    game_.e.audio().play(sounds_.click);
    game_.e.input().releaseFocus();
    // Nothing else needs telling: the next tick and the launch both read this field through on().
    self.setField("on", !self.getBool("on"));
  }
  return true;
}

void RotationButton::remove() {
  stopSpin();
  Game::remove(button_);
  button_.reset();
}

}  // namespace tilly
