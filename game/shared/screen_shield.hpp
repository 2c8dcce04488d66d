// A catcher of touches over the whole visible screen at any shape, kept so through resizes:
// for a layer whose picture is drawn on past its own edges (the promotion card, the info
// screen's backdrop), which must take every touch wherever it shows, so that nothing
// beneath it (a button pinned to a far corner) answers through it.
#pragma once
#include <memory>

#include "engine/display/display.hpp"
#include "game/shared/game.hpp"

namespace tilly {

// Made in `parent` at its top, with `handler` for every touch it takes. It is all but
// clear (alpha 0.01: an object at alpha 0 takes no touches); what it shields lies above it.
std::shared_ptr<engine::Rect> newScreenShield(Game& game, engine::Group* parent,
                                              engine::TouchHandler handler);

}  // namespace tilly
