#include "game/shared/parent_settings.hpp"

#include "engine/core/settings_text.hpp"

namespace tilly {
namespace {

// "on" and "off" as they are written; anything else is not an answer.
bool switchValue(const std::string& text, std::string_view key, bool fallback) {
  const auto v = engine::settings::find(text, key);
  if (v == "on") return true;
  if (v == "off") return false;
  return fallback;
}

}  // namespace

ParentSettings parentSettingsFrom(const std::string& text) {
  ParentSettings s;
  s.rotation = switchValue(text, "rotation", s.rotation);
  s.ratePrompt = switchValue(text, "rateprompt", s.ratePrompt);
  s.promotion = switchValue(text, "promotion", s.promotion);
  const auto pieces = engine::settings::find(text, "pieces");
  if (pieces == "4" || pieces == "9" || pieces == "16") s.pieces = std::stoi(*pieces);
  return s;
}

}  // namespace tilly
