// The carousel card of one of the child's own pictures: the picture square in a white
// border in the middle of the card, over a soft, blurred copy of itself, inside the
// white frame every card of the menu has. Drawn in memory, as the cards artgen draws are
// drawn at build time, so the card sits among them as if it had always been there.
#pragma once
#include "engine/render/renderer.hpp"

namespace tilly {

// The card at `factor` pixels a content unit (512 x 256 units), from a square picture.
engine::Pixels ownCard(const engine::Pixels& square, int factor);

}  // namespace tilly
