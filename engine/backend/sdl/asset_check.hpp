// The start-up check of the game's files: each picture and sound must be there and be
// readable as what its name says, before any window opens.
#pragma once
#include <string>

namespace engine {

// "" when the file at `path` can be used; otherwise what is wrong with it, in a few words.
// Pictures (.png, .jpg) are decoded; sounds (.wav, .mp3, .ogg) must show a length.
std::string assetProblem(const std::string& path);

}  // namespace engine
