// Saving a drawing: the paint and the line art on white, exactly the visible screen, as
// a picture in the pictures folder, with an alert that says whether it worked.
#pragma once
#include <functional>

#include "game/coloringbook/board.hpp"
#include "game/shell/game.hpp"

namespace tilly::coloring {

// Captures the board's strokes and line art over a white backing and stores the picture
// off the game thread; the alert comes once the file is written or has failed. With
// nothing painted only says so. The board is left as it was, layers included.
void saveDrawing(Game& game, Board& board, const std::function<void()>& click);

}  // namespace tilly::coloring
