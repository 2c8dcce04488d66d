// Where the lines of a text break in the browser: the core's line breaker, as on the
// desktop, measuring with the browser's canvas in the font the page draws with. Thai's
// word starts come from the browser's word segmenter (the desktop asks libthai).
#pragma once
#include <string>

namespace engine::web {

// The text with its lines broken to fit `wrapWidth` pixels (0 or less: only its own line
// breaks), one line a '\n'.
std::string brokenIntoLines(const std::string& utf8, float pixelSize, int wrapWidth, bool bold);

}  // namespace engine::web
