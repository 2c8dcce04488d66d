// The module "balloon": a balloon of one of four colours that rises on its own kinematic
// body and bursts through its own frames.
#pragma once
#include <memory>

#include "engine/display/sprite.hpp"
#include "game/shared/game.hpp"

namespace tilly {

// A balloon rising at `speed` units per second with a drift of -20..20 units per second.
// Its field "name" names its burst sequence ("balloon1_burst" .. "balloon4_burst"). It is
// not yet in any group, not placed and not playing: the caller inserts, places, plays and
// scales it.
std::shared_ptr<engine::Sprite> newBalloon(Game& game, float speed);

// Starts reading the balloons' atlas for this screen while the puzzle is played, so that
// the first balloon of the reward does not hold a frame while its picture is decoded
// (73 ms at 960 x 640, half a second at 3840 x 2160).
void prefetchBalloons(Game& game);

}  // namespace tilly
