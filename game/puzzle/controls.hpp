// The two controls along the bottom of a puzzle: the exit slider (drag the knob left to
// the end of its track to leave; a plain tap does nothing) and the hint button that shows
// and hides the finished picture under the pieces.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/object.hpp"
#include "engine/display/transform.hpp"
#include "game/puzzle/sounds.hpp"
#include "game/shared/game.hpp"

namespace tilly::puzzle {

class PuzzleControls {
 public:
  static constexpr float kKnobHomeX = 402;  // the track's x plus 202
  static constexpr float kTrackX = 200;     // a knob at or left of this leaves
  static constexpr float kRowY = 284;

  // Builds the overlay, track, hint button and knob at alpha 0 into the view, knob on top.
  // onSlidOut runs when the knob reaches the end of its track.
  PuzzleControls(Game& game, engine::Group& view, PuzzleSounds& sounds,
                 std::shared_ptr<engine::Image> goal, std::function<void()> onSlidOut);

  // 1000 ms later the knob and hint button fade in; their handlers follow 200 ms after.
  void scheduleFadeIn();
  void detachHint();
  void detachKnob();
  // Hint button, then knob, to the front: nothing a child drags may cover them.
  void raise();
  // Where the hint button and the slider (track and knob at home) lie, in content units:
  // no loose tile may rest under them.
  std::vector<engine::Box> boxes() const;

  const std::shared_ptr<engine::Image>& knob() const { return knob_; }
  const std::shared_ptr<engine::Image>& hint() const { return hint_; }
  const std::shared_ptr<engine::Image>& overlay() const { return overlay_; }
  const std::shared_ptr<engine::Image>& track() const { return track_; }

 private:
  bool onKnob(engine::DisplayObject& knob, const engine::TouchEvent& ev);
  bool onHint(engine::DisplayObject& hint, const engine::TouchEvent& ev);
  void attachHandlers();
  void hideControls();
  void pulse();
  void toggleGoal();
  void fade(const std::shared_ptr<engine::Image>& image, float alpha, engine::Ms time);

  Game& game_;
  engine::Group& view_;
  PuzzleSounds& sounds_;
  std::shared_ptr<engine::Image> goal_;
  std::function<void()> onSlidOut_;
  std::shared_ptr<engine::Image> overlay_, track_, hint_, knob_;
  float grabOffsetX_ = 0;
  float fingerStartX_ = 0;
};

}  // namespace tilly::puzzle
