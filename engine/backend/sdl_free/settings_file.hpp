// The desktop's settings store: one small text file, read whole and replaced atomically
// (a temporary file beside it, synced, then renamed over it), so a run cut short leaves
// the old settings or the new, never half of either. Needs no SDL.
#pragma once
#include <string>

#include "engine/core/result.hpp"

namespace engine {

// "$XDG_CONFIG_HOME/<folder>/settings", or "~/.config/<folder>/settings" when the variable
// is unset or not an absolute path (the XDG rules ignore a relative one).
std::string settingsPathFor(const std::string& folder, const char* xdgConfigHome,
                            const std::string& home);

// The file's text; empty when it is missing, not a regular file (a link is not followed),
// unreadable, or larger than settings::kLargest (nothing of a damaged store is trusted).
std::string readSettingsFile(const std::string& path);

// Makes the folder when missing and replaces the file, taking away the temporary files of
// writes killed half-way. Refuses a text larger than settings::kLargest and anything but a
// regular file at the path (a link to another file is not replaced by a copy of it).
// Why, when it cannot.
Result<> writeSettingsFile(const std::string& path, const std::string& text);

}  // namespace engine
