// The main menu: sky by the hour, clouds, the motif carousel, the option buttons, the
// parents' area and the launch of a puzzle or of the colouring book.
#pragma once
#include <memory>
#include "engine/scene/scene.hpp"
#include "game/shared/game.hpp"

namespace tilly {
std::unique_ptr<engine::Scene> makeSlideMenu(Game& game);
// Starts reading the pictures the menu is built with, so that the frame that builds it
// finds them read.
void readAheadMenu(Game& game);
}  // namespace tilly
