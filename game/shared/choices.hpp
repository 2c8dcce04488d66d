// The settings page's choices as the game keeps them: read once at start, written on every
// change into the settings store beside the sound switch, and told to the automation's
// `state` as "settings".
#pragma once
#include <string>
#include <string_view>

#include "game/shared/game.hpp"

namespace tilly {

// At start: the kept choices, the sound's among them.
void applyKeptSettings(Game& game);
// One choice changed now and kept for the next runs.
void keepSetting(Game& game, std::string_view key, std::string_view value);
// {"rotation":true,"pieces":4,"rateprompt":true,"promotion":true,"sound":true}
std::string settingsJson(const Game& game);

}  // namespace tilly
