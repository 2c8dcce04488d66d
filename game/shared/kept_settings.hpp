// The names of the settings this game keeps between runs. A rewrite of the settings store
// keeps these first, whatever else an older or newer game left there.
#pragma once
#include <string_view>

namespace tilly {

inline constexpr std::string_view kKeptSettings[] = {"sound", "rotation", "pieces", "rateprompt",
                                                     "promotion"};

}  // namespace tilly
