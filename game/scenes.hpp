// Every scene of the game, registered by name with the scene manager.
#pragma once
#include "game/shell/game.hpp"

namespace tilly {
void registerScenes(Game& game);
}  // namespace tilly
