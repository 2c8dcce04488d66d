// The logo screen: our picture, the family picture with a piece a hand taps and turns,
// the jingle, and on to the menu after 8.6 s or at the first touch from 1 s on.
#pragma once
#include <memory>
#include "engine/scene/scene.hpp"
#include "game/shared/game.hpp"

namespace tilly {
std::unique_ptr<engine::Scene> makeLogoScreen(Game& game);
}
