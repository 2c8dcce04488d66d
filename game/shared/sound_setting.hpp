// The parents' sound switch as the game keeps it: all sound and music off or on, kept
// between runs in the platform's settings store as a line "sound=on" or "sound=off".
#pragma once
#include <string>

#include "game/shared/game.hpp"

namespace tilly {

// Whether a kept settings text asks for sound. Anything but a clear "sound=off" line
// (no text, an empty or damaged one, lines of another version) means the default: on.
bool soundFromSettings(const std::string& text);
// The text that keeps `on`, with the other lines of `old` kept while they fit in the store.
std::string settingsWithSound(const std::string& old, bool on);

// At start: the kept choice. A run started silent (--mute) stays silent until the switch
// is pressed; nothing is written for it.
void applyKeptSound(Game& game);
// The switch: sound on or off now, and kept for the next runs.
void setSound(Game& game, bool on);
bool soundOn(const Game& game);

}  // namespace tilly
