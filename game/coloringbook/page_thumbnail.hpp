// A motif button as the child left its page: a small picture of the kept drawing over the
// motif's line art, laid over the button's picture, so the menu shows which pages have
// been painted and how.
#pragma once
#include <memory>

#include "engine/display/object.hpp"
#include "game/shared/game.hpp"

namespace tilly::colouring {

// Puts the picture of page `motif` into `layer` right above `button` (anchored at the
// centre of its top edge, as the motif buttons are). Nothing when the page holds no
// paint. It takes no touches: a tap on it reaches the button. The motif's line art comes
// over it `order` + 1 frames later (the pages shown so far in this menu, counted from 0).
std::shared_ptr<engine::Group> showKeptPage(Game& game, engine::Group& layer,
                                            const engine::Image& button, int motif, int order);

}  // namespace tilly::colouring
