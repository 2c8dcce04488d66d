/*
 * Runs the exit slider and the hint button by touch. The constructor builds four hidden images;
 * scheduleFadeIn shows the button and knob, and touches count only once attachHandlers has run at
 * the end of that fade. A held knob follows the finger left, then slides home on release or, at
 * the track's start, hides the controls and calls onSlidOut_. Two image fields carry state between
 * events: isFocus marks a held control, isActive a goal picture that is shown.
 */
#include "game/puzzle/controls.hpp"

#include <algorithm>

#include "engine/anim/easing.hpp"
#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"

namespace tilly::puzzle {

using engine::Ease;
using engine::Phase;

PuzzleControls::PuzzleControls(Game& game, engine::Group& view, PuzzleSounds& sounds,
                               std::shared_ptr<engine::Image> goal, std::function<void()> onSlidOut)
    : game_(game),
      view_(view),
      sounds_(sounds),
      goal_(std::move(goal)),
      onSlidOut_(std::move(onSlidOut)) {
  auto& d = game.display();
  const float cx = game.stage().contentWidth() / 2, cy = game.stage().contentHeight() / 2;

  overlay_ = d.newImage(&view, "overlay.png", 570, 360);
  overlay_->pastEdge = engine::Image::PastEdge::Stretch;  // one plain veil
  overlay_->x = cx;
  overlay_->y = cy;

  track_ = d.newImage(&view, "sliderbg.png", 256, 32);
  track_->anchorX = 0;
  track_->anchorY = 0;
  track_->x = kTrackX;
  track_->y = kRowY;

  hint_ = d.newImage(&view, "difficultybutton.png", 64, 64);
  hint_->anchorX = 0;
  hint_->anchorY = 0.5f;
  hint_->x = 8;
  hint_->y = kRowY;

  knob_ = d.newImage(&view, "slider.png", 64, 32);
  knob_->anchorX = 0;
  knob_->anchorY = 0;
  knob_->x = kKnobHomeX;
  knob_->y = kRowY;
  game.stage().fitFinger(*knob_);

  for (auto* image : {&overlay_, &track_, &hint_, &knob_}) (*image)->alpha = 0;
  overlay_->toFront();
  track_->toFront();
  knob_->toFront();
}

std::vector<engine::Box> PuzzleControls::boxes() const {
  const auto box = [](const engine::DisplayObject& o) {
    engine::BoxUnion u;
    u.add(engine::worldTransform(o), engine::localBox(o));
    return u.box();
  };
  // The knob may be sliding; the slider it belongs to ends where the knob rests at home.
  engine::Box slider = box(*track_);
  const engine::Box knob = box(*knob_);
  // By its size the track ends at 200 + 256 = 456 and the knob at home at 402 + 64 = 466, so the
  // knob sets the right edge. A knob caught at x 300 has its edge moved back by 402 - 300 = 102,
  // which gives the same 466.
  slider.x1 = std::max(slider.x1, knob.x1 + (kKnobHomeX - knob_->x));
  slider.y0 = std::min(slider.y0, knob.y0);
  slider.y1 = std::max(slider.y1, knob.y1);
  return {box(*hint_), slider};
}

void PuzzleControls::fade(const std::shared_ptr<engine::Image>& image, float alpha,
                          engine::Ms time) {
  game_.e.tweens().to(image, {.time = time, .ease = Ease::OutExpo, .alpha = alpha});
}

void PuzzleControls::scheduleFadeIn() {
  game_.e.timers().after(1000, [this] {
    fade(hint_, 1, 200);
    game_.e.tweens().to(knob_,
                        {.time = 200, .ease = Ease::OutExpo, .alpha = 1, .onComplete = [this] {
                           // Both fades last 200 ms, so the knob's end stands for both: the two
                           // controls start taking touches together, 1200 ms after the call.
                           attachHandlers();
                         }});
  });
}

void PuzzleControls::attachHandlers() {
  knob_->setTouchHandler([this](engine::DisplayObject& self, const engine::TouchEvent& ev) {
    return onKnob(self, ev);
  });
  hint_->setTouchHandler([this](engine::DisplayObject& self, const engine::TouchEvent& ev) {
    return onHint(self, ev);
  });
}

void PuzzleControls::detachHint() { hint_->clearTouchHandler(); }
void PuzzleControls::detachKnob() { knob_->clearTouchHandler(); }

void PuzzleControls::raise() {
  hint_->toFront();
  knob_->toFront();
}

void PuzzleControls::hideControls() {
  detachKnob();
  detachHint();
  for (const auto& image : {knob_, hint_, overlay_, track_}) fade(image, 0, 150);
}

bool PuzzleControls::onKnob(engine::DisplayObject& knob, const engine::TouchEvent& ev) {
  auto& input = game_.e.input();
  // Read before the phases are told apart: a finger turned away at Began while the knob slides
  // home leaves this false, so its later moves and release do nothing.
  const bool held = knob.getBool("isFocus");
  if (ev.phase == Phase::Began) {
    // A knob still sliding home takes no new grip.
    if (knob.x != kKnobHomeX) return true;
    view_.toFront();
    overlay_->toFront();
    track_->toFront();
    knob_->toFront();
    knob.setField("isFocus", true);
    game_.e.audio().play(sounds_.clickSound);
    // Keeps the knob from jumping to the finger. Gripped at 420 with the knob at 402, the offset
    // is 18; a finger at 350 then puts the knob at 332, and one at 218 puts it at 200, which
    // leaves.
    grabOffsetX_ = ev.x - knob.x;
    fingerStartX_ = ev.x;
    fade(overlay_, 1, 150);
    fade(track_, 1, 150);
    input.setFocus(knob_);
  } else if (ev.phase == Phase::Moved && held) {
    // A finger right of where it began moves nothing, so the knob cannot be pulled beyond home.
    if (ev.x <= fingerStartX_) knob.x = ev.x - grabOffsetX_;
    if (knob.x <= kTrackX) {
      hideControls();
      onSlidOut_();
      input.releaseFocus();
      knob.setField("isFocus", false);
    }
  } else if ((ev.phase == Phase::Ended || ev.phase == Phase::Cancelled) && held) {
    fade(overlay_, 0, 150);
    fade(track_, 0, 150);
    game_.e.tweens().to(knob_, {.time = 200, .ease = Ease::InExpo, .x = kKnobHomeX});
    input.releaseFocus();
    knob.setField("isFocus", false);
  }
  return true;
}

bool PuzzleControls::onHint(engine::DisplayObject& hint, const engine::TouchEvent& ev) {
  auto& input = game_.e.input();
  if (ev.phase == Phase::Began) {
    view_.toFront();
    hint.setField("isFocus", true);
    game_.e.audio().play(sounds_.clickSound);
    pulse();
    toggleGoal();
    input.setFocus(hint_);
  } else if (hint.getBool("isFocus")) {
    input.releaseFocus();
    hint.setField("isFocus", false);
  }
  // Gripping the knob leaves the veil and track above the hint button, so a touch here puts the
  // button back over them.
  raise();
  return true;
}

void PuzzleControls::toggleGoal() {
  auto& stash = game_.transitionStash;
  // The mark is set at once when showing but cleared only when the fade-out ends, after 1 + 130 =
  // 131 ms. A tap within that time still finds the picture active and fades it out again.
  if (goal_->getBool("isActive")) {
    stash["goalpicture"] = game_.e.tweens().to(
        goal_, {.time = 130, .delay = 1, .ease = Ease::OutExpo, .alpha = 0, .onComplete = [this] {
                  goal_->setField("isActive", false);
                }});
  } else {
    goal_->setField("isActive", true);
    stash["goalpicture"] =
        game_.e.tweens().to(goal_, {.time = 130, .delay = 1, .ease = Ease::OutExpo, .alpha = 1});
  }
}

void PuzzleControls::pulse() {
  auto& stash = game_.transitionStash;
  // Each step starts when the one before completes: 10 + 180 + 160 + 140 = 490 ms in all. The
  // scales are fixed targets, not factors on the present size, so repeated taps do not add up.
  stash["startwobble"] = game_.e.tweens().to(
      hint_, {.time = 180,
              .delay = 10,
              .ease = Ease::InExpo,
              .xScale = 1.1f,
              .yScale = 1.1f,
              .alpha = 1,
              .onComplete = [this] {
                game_.transitionStash["morewobble2"] = game_.e.tweens().to(
                    hint_, {.time = 160,
                            .ease = Ease::InOutExpo,
                            .xScale = 0.8f,
                            .yScale = 0.8f,
                            .onComplete = [this] {
                              game_.transitionStash["morewobble3"] = game_.e.tweens().to(
                                  hint_,
                                  {.time = 140, .ease = Ease::OutExpo, .xScale = 1, .yScale = 1});
                            }});
              }});
}

}  // namespace tilly::puzzle
