// Saving a drawing: the paint and the line art on white, exactly the visible screen, as
// a picture in the pictures folder, with an alert that says whether it worked.
#pragma once
#include <functional>
#include <optional>

#include "game/coloringbook/board.hpp"
#include "game/shared/game.hpp"

namespace tilly::colouring {

// Captures the board's strokes and line art over a white backing and stores the picture
// off the game thread; the alert comes once the file is written or has failed. With
// nothing painted only says so. The board is left as it was, layers included.
// The visible screen as a save would write it: the paint and the line art over white, at
// the stage's pixel scale. The board's layers are put back afterwards.
std::optional<engine::Pixels> captureDrawing(Game& game, Board& board);

void saveDrawing(Game& game, Board& board, const std::function<void()>& click);

}  // namespace tilly::colouring
