// Where the desktop keeps the child's pictures: the drawings saved into the pictures
// folder, read back for puzzles, and the game's own data folder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The regular files "<game> *.png" in `folder` (the drawings the game saved there), as
// absolute paths, in no order. Links and folders are passed over.
std::vector<std::string> savedPicturesIn(const std::string& folder, const std::string& game);

// A copy of a saved drawing kept by the game itself (the browser, whose saves leave as a
// download or a share): the PNG written whole as "<folder>/<stem>.png", or "<stem> (2).png"
// and so on when that name is taken; `stem` starts with "<game> ", so that savedPicturesIn()
// finds it. Then only the
// `most` newest copies stay: the older ones are removed, oldest first.
struct KeptCopy {
  std::string file;                  // "" when it could not be written
  std::vector<std::string> dropped;  // the older copies removed
};
KeptCopy keepDrawingCopy(const std::string& folder, const std::string& game,
                         const std::string& stem, const std::vector<uint8_t>& png, size_t most);

// "$XDG_DATA_HOME/<folder>", or "<home>/.local/share/<folder>" when it is unset or not
// absolute.
std::string dataPathFor(const std::string& folder, const char* xdgDataHome,
                        const std::string& home);

}  // namespace engine
