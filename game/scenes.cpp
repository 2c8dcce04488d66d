/*
 * Ties scene names to the functions that build them, and the menu and puzzle names to functions
 * that read ahead for them.
 */
#include "game/scenes.hpp"

#include "game/coloringbook/drawing.hpp"
#include "game/puzzle/puzzle.hpp"
#include "game/shared/logoscreen.hpp"
#include "game/shared/menu_rebuild.hpp"
#include "game/slidemenu/slidemenu.hpp"
#include "engine/scene/scene_manager.hpp"

namespace tilly {

// The stored lambdas hold the game by reference, so it must outlive them.
void registerScenes(Game& game) {
  auto& scenes = game.scenes();
  scenes.registerScene("logoscreen", [&game] { return makeLogoScreen(game); });
  scenes.registerScene("slidemenu", [&game] { return makeSlideMenu(game); });
  scenes.registerScene("slidemenu_dummy", [&game] { return makeMenuRebuild(game); });
  scenes.registerScene("puzzle_1", [&game] { return makePuzzle(game, 1); });
  scenes.registerScene("puzzle_2", [&game] { return makePuzzle(game, 2); });
  scenes.registerScene("puzzle_3", [&game] { return makePuzzle(game, 3); });
  game.readAhead["slidemenu"] = [&game](int) { readAheadMenu(game); };
  // The three puzzles share one read-ahead, which is told the level but not the variant.
  for (const char* puzzle : {"puzzle_1", "puzzle_2", "puzzle_3"})
    game.readAhead[puzzle] = [&game](int level) { readAheadPuzzle(game, level); };
  scenes.registerScene("coloringbook.drawing", [&game] { return makeColoringBookDrawing(game); });
}

}  // namespace tilly
