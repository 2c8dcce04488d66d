// Where the desktop keeps the child's pictures: the drawings saved into the pictures
// folder, read back for puzzles, and the game's own data folder.
#pragma once
#include <string>
#include <vector>

namespace engine {

// The regular files "<game> *.png" in `folder` (the drawings the game saved there), as
// absolute paths, in no order. Links and folders are passed over.
std::vector<std::string> savedPicturesIn(const std::string& folder, const std::string& game);

// "$XDG_DATA_HOME/<folder>", or "<home>/.local/share/<folder>" when it is unset or not
// absolute.
std::string dataPathFor(const std::string& folder, const char* xdgDataHome,
                        const std::string& home);

}  // namespace engine
