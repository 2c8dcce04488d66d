// The bounce scene: every return to the menu passes through it, so the menu is rebuilt.
#pragma once
#include <memory>
#include "engine/scene/scene.hpp"
#include "game/shared/game.hpp"

namespace tilly {
std::unique_ptr<engine::Scene> makeMenuRebuild(Game& game);
}
