// The colouring book: the colouring menu of twelve motifs over the drawing board.
#pragma once
#include <memory>
#include "engine/scene/scene.hpp"
#include "game/shared/game.hpp"

namespace tilly {
std::unique_ptr<engine::Scene> makeColoringBookDrawing(Game& game);
}
