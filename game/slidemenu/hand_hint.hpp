// The hand that shows the swipe: once on every menu entry it fades in on the right,
// draws one stroke to the left and fades away. It takes no touches.
#pragma once
#include "engine/display/object.hpp"
#include "game/shared/game.hpp"

namespace tilly {

class HandHint {
 public:
  HandHint(Game& game, engine::Group& view) : game_(game), view_(view) {}
  void make();   // hidden, at will-enter
  void start();  // the menu's delayed setup
  void remove();
  const engine::ObjectRef& hand() const { return hand_; }

 private:
  Game& game_;
  engine::Group& view_;
  engine::ObjectRef hand_;
};

}  // namespace tilly
