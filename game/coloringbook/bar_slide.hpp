// The control bar's slide: the bar tab sends the whole bar 82 units down, nearly out of
// sight, and brings it back, while the buttons on it fade out and in.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/object.hpp"
#include "game/shared/game.hpp"

namespace tilly::colouring {

class BarSlide {
 public:
  static constexpr float kDrop = 82;  // content units
  static constexpr engine::Ms kSlideMs = 360;
  static constexpr engine::Ms kFadeMs = 300;
  static constexpr float kHiddenAlpha = 0.75f;

  // `bar` is the whole control bar; `faded` are the controls that vanish while it is down.
  BarSlide(Game& game, std::shared_ptr<engine::Group> bar, std::vector<engine::ObjectRef> faded);
  ~BarSlide() { cancel(); }
  BarSlide(const BarSlide&) = delete;
  BarSlide& operator=(const BarSlide&) = delete;

  // Starts the slide down or up. Does nothing while a slide runs.
  void toggle();
  bool shown() const { return shown_; }
  bool sliding() const { return sliding_; }
  void cancel();

 private:
  Game& game_;
  std::shared_ptr<engine::Group> bar_;
  std::vector<engine::ObjectRef> faded_;
  float restY_ = 0;
  bool shown_ = true;
  bool sliding_ = false;
  engine::Handle slide_;
  std::vector<engine::Handle> fades_;
};

}  // namespace tilly::colouring
