// The colouring-book button above the rotation button. Pressed, it takes the carousel
// away, shields the screen and opens the colouring book once its click has sounded.
#pragma once
#include <functional>
#include <memory>

#include "game/shared/game.hpp"
#include "game/slidemenu/button_arming.hpp"
#include "game/slidemenu/menu_sounds.hpp"

namespace tilly {

class BookButton {
 public:
  BookButton(Game& game, engine::Group& view, const MenuSounds& sounds);

  // Made hidden and ready; fades in and takes touches after.
  void make();
  bool made() const { return static_cast<bool>(button_); }
  // Busy: it ignores taps from now on (a motif has been tapped, or it is opening).
  bool busy() const { return button_ && button_->getBool("active"); }
  void markBusy();

  // The menu's part of opening: the carousel and the other controls are switched off.
  std::function<void()> onOpen;

  // While the parents' area is open; detachForGood when a puzzle is launching.
  void detach() { arming_.detach(); }
  void reattach() { arming_.reattach(); }
  void detachForGood() { arming_.detachForGood(); }
  void remove();

  const std::shared_ptr<engine::Image>& button() const { return button_; }
  const std::shared_ptr<engine::Image>& catcher() const { return catcher_; }

 private:
  bool touched(engine::DisplayObject& self, const engine::TouchEvent& event);
  void open();

  Game& game_;
  engine::Group& view_;
  const MenuSounds& sounds_;
  std::shared_ptr<engine::Image> button_, catcher_;
  ButtonArming arming_;
};

}  // namespace tilly
