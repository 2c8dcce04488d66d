// How the corner buttons appear: each fades in after a pause and only then takes touches,
// so a child cannot press a button that is not there yet.
#pragma once
#include <functional>
#include <string>

#include "engine/display/object.hpp"
#include "game/shared/game.hpp"

namespace tilly {

// Fades `button` in (registered in transitionStash as `tweenName`) and, 1 ms after it is
// fully shown, runs `arm` from an engine timer registered in timerStash as `timerName`.
void fadeInThenArm(Game& game, const engine::ObjectRef& button, const std::string& tweenName,
                   const std::string& timerName, std::function<void()> arm);

}  // namespace tilly
