/*
 * Builds a nearly clear black rectangle and hands it the caller's touch handler.
 */
#include "game/shared/screen_shield.hpp"
#include "engine/display/stage.hpp"

namespace tilly {

std::shared_ptr<engine::Rect> newScreenShield(Game& game, engine::Group* parent,
                                              engine::TouchHandler handler) {
  auto shield = game.display().newRect(parent, 0, 0, 1, 1);
  shield->anchorX = 0;
  shield->anchorY = 0;
  shield->setFillColour(0, 0, 0);
  shield->alpha = 0.01f;
  // The 1 x 1 size is only a start: the pin makes it a cover.
  game.stage().pinCover(shield);
  shield->setField("name", std::string("screenshield"));
  shield->setTouchHandler(std::move(handler));
  return shield;
}

}  // namespace tilly
