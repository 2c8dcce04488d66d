/*
 * Turns the sound line of the kept settings into the audio engine's mute state at start, and a
 * later press of the switch into both a new mute state and a rewritten settings text.
 */
#include "game/shared/sound_setting.hpp"
#include "engine/platform/services.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/settings_text.hpp"
#include "engine/loop/engine.hpp"
#include "game/shared/kept_settings.hpp"

#include <sstream>

namespace tilly {
namespace {

std::string trimmed(std::string line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

}  // namespace

bool soundFromSettings(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  bool on = true;
  // The last matching line wins: "sound=off" then "sound=on" gives true, while "sound = off"
  // matches neither, as only a line's ends are trimmed.
  while (std::getline(in, line)) {
    line = trimmed(line);
    if (line == "sound=off")
      on = false;
    else if (line == "sound=on")
      on = true;
  }
  return on;
}

std::string settingsWithSound(const std::string& old, bool on) {
  return engine::settings::with(old, "sound", on ? "on" : "off", kKeptSettings);
}

void applyKeptSound(Game& game) {
  if (!soundFromSettings(game.services().readSettings())) game.e.audio().setMuted(true);
}

void setSound(Game& game, bool on) {
  game.e.audio().setMuted(!on);
  // Read afresh, so that the other settings reach the rewritten text.
  game.services().writeSettings(settingsWithSound(game.services().readSettings(), on));
}

bool soundOn(const Game& game) { return !game.e.audio().muted(); }

}  // namespace tilly
