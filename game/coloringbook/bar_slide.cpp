#include "game/coloringbook/bar_slide.hpp"

namespace tilly::coloring {

BarSlide::BarSlide(Game& game, std::shared_ptr<engine::Group> bar, std::vector<engine::ObjectRef> faded)
    : game_(game), bar_(std::move(bar)), faded_(std::move(faded)), restY_(bar_->y) {}

void BarSlide::toggle() {
  if (sliding_) return;
  sliding_ = true;
  const bool hide = shown_;
  // Specs are filled member by member: designated initialisers of TweenSpec warn under
  // -Wextra while its optional members carry no default initialiser.
  engine::TweenSpec slide;
  slide.time = kSlideMs;
  slide.y = hide ? restY_ + kDrop : restY_;
  slide.alpha = hide ? kHiddenAlpha : 1.0f;
  slide.onComplete = [this, hide] {
    shown_ = !hide;
    sliding_ = false;
  };
  slide_ = game_.e.tweens.to(bar_, std::move(slide));
  fades_.clear();
  for (const auto& control : faded_) {
    engine::TweenSpec fade;
    fade.time = kFadeMs;
    fade.alpha = hide ? 0.0f : 1.0f;
    fades_.push_back(game_.e.tweens.to(control, std::move(fade)));
  }
}

void BarSlide::cancel() {
  slide_.cancel();
  for (const auto& f : fades_) f.cancel();
  fades_.clear();
}

}  // namespace tilly::coloring
