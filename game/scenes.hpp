// Every scene of the game, registered by name with the scene manager, and the start-up.
#pragma once
#include "game/shared/game.hpp"

namespace tilly {

void registerScenes(Game& game);

// The start-up: display settings, registries, white background, and the change to the
// logo screen with a fade of 600 ms. Registers every scene first.
void startGame(Game& game);

}  // namespace tilly
