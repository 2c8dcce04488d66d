// The game's one localisation mechanism: 21 interface languages, English the fallback,
// and text tables that hold an entry for every one of them.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace tilly {

inline constexpr std::array<std::string_view, 21> kLanguageCodes = {
    "en", "de", "fr", "it", "es", "pt", "da", "nl", "fi", "el", "id",
    "ja", "ko", "ms", "no", "ru", "zh", "sv", "th", "tr", "vi"};

// The device's code if it is exactly one of the 21 (case for case, no region), else "en".
std::string interfaceLanguage(const std::string& deviceCode);

// A text table: one text per language code, in the order of kLanguageCodes.
using TextTable = std::array<std::string_view, 21>;
std::string_view lookup(const TextTable& table, const std::string& code);

extern const TextTable kRatingText;
extern const TextTable kExitLabel;

}  // namespace tilly
