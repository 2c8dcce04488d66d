// How the colouring book's buttons take touches: a control holds the touch focus from the
// moment it is touched and acts when that same touch ends, wherever the finger is lifted.
// Every touch is reported handled, so nothing beneath reacts.
#pragma once
#include <functional>

#include "engine/display/object.hpp"
#include "game/shared/game.hpp"

namespace tilly::colouring {

// onPress runs when the touch begins on the object, onRelease when it ends or is
// cancelled. A release without a press on this object (a touch that began elsewhere)
// does nothing.
void onRelease(Game& game, engine::DisplayObject& object, std::function<void()> onRelease,
               std::function<void()> onPress = nullptr);

// Swallows every touch that reaches the object.
void catchTouches(engine::DisplayObject& object);

// A press that dims the button to alpha 0.5 until the release, which restores alpha 1
// before `onRelease` runs (the clear and save buttons).
void onDimmedRelease(Game& game, engine::DisplayObject& object, std::function<void()> onRelease);

}  // namespace tilly::colouring
