// What a grown-up chooses on the settings page, kept between runs in the platform's
// settings store beside the sound switch, one "key=value" line each. A missing or damaged
// value means its default, which is how the game plays without any settings.
#pragma once
#include <string>

namespace tilly {

struct ParentSettings {
  bool rotation = true;    // the menu's turn button starts on: tiles come turned
  int pieces = 4;          // the piece count a run's first menu starts with: 4, 9 or 16
  bool ratePrompt = true;  // the menu now and then asks for a rating
  bool promotion = true;   // the promotion card before the info screen, the menu's badge
};

// The settings a kept text asks for; every line not understood is passed over.
ParentSettings parentSettingsFrom(const std::string& text);

}  // namespace tilly
