// The rotation button in the bottom-left corner: while it is on, puzzle pieces come turned
// and the button spins anticlockwise; off, it stands still at the angle it reached.
#pragma once
#include <memory>

#include "game/shared/game.hpp"
#include "game/slidemenu/button_arming.hpp"
#include "game/slidemenu/menu_sounds.hpp"

namespace tilly {

class RotationButton {
 public:
  RotationButton(Game& game, engine::Group& view, const MenuSounds& sounds);

  // Made hidden with its `on` flag; starts spinning and fades in, taking touches after.
  void make(bool startOn);
  bool made() const { return static_cast<bool>(button_); }
  bool on() const { return button_ && button_->getBool("on"); }
  void stopSpin() { Game::cancel(spin_); }

  // While the parents' area is open, or for good once the colouring book is opening.
  void detach() { arming_.detach(); }
  void reattach() { arming_.reattach(); }
  void remove();

  const std::shared_ptr<engine::Image>& button() const { return button_; }

 private:
  bool touched(engine::DisplayObject& self, const engine::TouchEvent& event);

  Game& game_;
  engine::Group& view_;
  const MenuSounds& sounds_;
  std::shared_ptr<engine::Image> button_;
  engine::Handle spin_;
  ButtonArming arming_;
};

}  // namespace tilly
