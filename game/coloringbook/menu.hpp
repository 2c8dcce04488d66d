// The colouring menu: a sky, a character who rises from behind the hills and breathes,
// twelve motif buttons, a free-drawing area and a back button, over the drawing board.
#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/core/handle.hpp"
#include "engine/display/object.hpp"
#include "game/coloringbook/page_thumbnail.hpp"
#include "game/shared/game.hpp"

namespace tilly::colouring {

class ColouringMenu {
 public:
  static constexpr int kMotifs = 12;

  struct Actions {
    // Plays the click; `then` (may be empty) runs when the sound has finished.
    std::function<void(std::function<void()> then)> click;
    std::function<void(int motif)> chooseMotif;  // lay motif n's line art on the board
    std::function<void()> leave;                 // back to the main menu
    std::function<void()> freeDrawing;           // the board opens without line art
  };

  // Makes the menu's layer at the top of `view` and builds it; the character starts rising.
  ColouringMenu(Game& game, engine::Group& view, Actions actions);
  ~ColouringMenu();
  ColouringMenu(const ColouringMenu&) = delete;
  ColouringMenu& operator=(const ColouringMenu&) = delete;

  // The back button fades in from 100 ms after the scene has entered and reacts from then.
  void startBackFadeIn();
  // Stops the rise, the breathing and the fades (the scene is being left).
  void cancel();

  const std::shared_ptr<engine::Group>& layer() const { return layer_; }

 private:
  void motifReleased(int n);
  void freeDrawingReleased();
  void backReleased();
  void stopCharacter();
  void startBreathing();
  void closeMotifs();
  void fadeAway();

  Game& game_;
  Actions actions_;
  std::shared_ptr<engine::Group> layer_;
  std::shared_ptr<engine::Image> character_, freeDrawing_, backButton_;
  std::array<std::shared_ptr<engine::Image>, kMotifs> motifButtons_;
  // A motif or free drawing was chosen: the back button and the free-drawing area are
  // done for good.
  bool chosen_ = false;
  // The back button was pressed: the scene change is on its way and nothing else reacts.
  bool leaving_ = false;
  double breathingPhase_ = 1;  // radians
  engine::Handle rise_, breathing_, backFade_, menuFade_;
  // Pages kept without their small picture, drawn from their marks over frames.
  MarksLaidLater laidLater_;
  engine::Handle laying_;
};

}  // namespace tilly::colouring
