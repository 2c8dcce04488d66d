/*
 * Reads and rewrites the sound line of the kept settings text and passes the choice on to the
 * audio engine's mute. setSound changes the mute first and then stores the text with its sound
 * line replaced.
 */
#include "game/shell/sound_setting.hpp"
#include "engine/platform/services.hpp"

#include <sstream>

namespace tilly {
namespace {

constexpr const char* kKey = "sound=";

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
  // Each clear sound line overrides the one before, so the last one decides.
  bool on = true;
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
  std::istringstream in(old);
  std::string line, out;
  while (std::getline(in, line)) {
    const std::string t = trimmed(line);
    // Dropping old sound lines leaves just the one added at the end: "sound=on", "volume=3"
    // switched off becomes "volume=3", "sound=off".
    if (t.empty() || t.rfind(kKey, 0) == 0) continue;
    out += t + "\n";
  }
  return out + kKey + (on ? "on" : "off") + "\n";
}

void applyKeptSound(Game& game) {
  if (!soundFromSettings(game.services().readSettings())) game.e.audio.setMuted(true);
}

void setSound(Game& game, bool on) {
  game.e.audio.setMuted(!on);
  game.services().writeSettings(settingsWithSound(game.services().readSettings(), on));
}

bool soundOn(const Game& game) { return !game.e.audio.muted(); }

}  // namespace tilly
