// The desktop's kept pages: one file a page in the user's data folder, read whole and
// replaced atomically like the settings (a temporary file beside it, synced, renamed over
// it), so a game killed while it writes keeps the page as it was before. Needs no SDL.
#pragma once
#include <optional>
#include <string>

namespace engine {

// "$XDG_DATA_HOME/<folder>/pages", or "~/.local/share/<folder>/pages" when the variable is
// unset or not an absolute path (the XDG rules ignore a relative one).
std::string pagesFolderFor(const std::string& folder, const char* xdgDataHome,
                           const std::string& home);

// The file's bytes; nothing when it is missing, not a regular file or unreadable. A file
// larger than `largest` bytes gives its first `largest`, as a record cut short would.
std::optional<std::string> readPageFile(const std::string& path, size_t largest);

// Makes the folder when missing and replaces the file with `record` (a temporary file
// beside it, synced, renamed over it), sweeping the temporary files of killed writes.
// Only a regular file is replaced, never a link. False, and why, when it cannot.
bool writePageFile(const std::string& path, const std::string& record, std::string* why);

}  // namespace engine
