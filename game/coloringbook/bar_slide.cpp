/*
 * Tweens the control bar between its resting height and a lowered one while its controls fade; the
 * shown state flips only when the slide completes.
 */
#include "game/coloringbook/bar_slide.hpp"
#include "engine/anim/tween.hpp"
#include "engine/loop/engine.hpp"

namespace tilly::colouring {

BarSlide::BarSlide(Game& game, std::shared_ptr<engine::Group> bar,
                   std::vector<engine::ObjectRef> faded)
    : game_(game), bar_(std::move(bar)), faded_(std::move(faded)), restY_(bar_->y) {}

void BarSlide::toggle() {
  if (sliding_) return;
  sliding_ = true;
  const bool hide = shown_;
  // Targets are absolute, from the y read at construction, so repeated slides never drift: resting
  // at 0, the bar goes to 82, then back to 0.
  slide_ = game_.e.tweens().to(bar_, {.time = kSlideMs,
                                      .y = hide ? restY_ + kDrop : restY_,
                                      .alpha = hide ? kHiddenAlpha : 1.0f,
                                      .onComplete = [this, hide] {
                                        shown_ = !hide;
                                        sliding_ = false;
                                      }});
  fades_.clear();
  for (const auto& control : faded_)
    fades_.push_back(game_.e.tweens().to(control, {.time = kFadeMs, .alpha = hide ? 0.0f : 1.0f}));
}

// The destructor calls this too, because the slide's completion callback holds a bare this.
void BarSlide::cancel() {
  slide_.cancel();
  for (const auto& f : fades_) f.cancel();
  fades_.clear();
}

}  // namespace tilly::colouring
