/*
 * Carries the settings between the store's text, the running game and a JSON report.
 */
#include "game/shared/choices.hpp"

#include "engine/core/json.hpp"
#include "engine/core/settings_text.hpp"
#include "engine/platform/services.hpp"
#include "game/shared/kept_settings.hpp"
#include "game/shared/sound_setting.hpp"

namespace tilly {

void applyKeptSettings(Game& game) {
  game.parents = parentSettingsFrom(game.services().readSettings());
  applyKeptSound(game);
}

// Reads the stored text anew on each call, so a change builds on the ones written before it. Only
// the store is written here; game.parents stays as it was.
void keepSetting(Game& game, std::string_view key, std::string_view value) {
  auto& services = game.services();
  // A store that refuses keeps the choice for this run only; the game plays on.
  services.writeSettings(
      engine::settings::with(services.readSettings(), key, value, kKeptSettings));
}

// The sound comes from soundOn, not from game.parents like the other four.
std::string settingsJson(const Game& game) {
  const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
  const auto& p = game.parents;
  return "{\"rotation\":" + flag(p.rotation) + ",\"pieces\":" + engine::json::num(p.pieces) +
         ",\"rateprompt\":" + flag(p.ratePrompt) + ",\"promotion\":" + flag(p.promotion) +
         ",\"sound\":" + flag(soundOn(game)) + "}";
}

}  // namespace tilly
