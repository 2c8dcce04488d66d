// The jigsaw puzzle: one design, three scenes (puzzle_1: 4 pieces, puzzle_2: 9, puzzle_3: 16).
#pragma once
#include <memory>
#include "engine/scene/scene.hpp"
#include "game/shared/game.hpp"

namespace tilly {
// variant: 1, 2 or 3.
std::unique_ptr<engine::Scene> makePuzzle(Game& game, int variant);
// Starts reading the pictures a puzzle of `level` (levelVar) is built with, so that the
// frame that builds it finds them read.
void readAheadPuzzle(Game& game, int level);
}  // namespace tilly
