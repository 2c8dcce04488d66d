// The start-up check of the game's files: each picture and sound must be there and be
// readable as what its name says, before any window opens.
#pragma once
#include <string>
#include <vector>

namespace engine {

// "" when the file at `path` can be used; otherwise what is wrong with it, in a few words.
// Pictures (.png, .jpg) are decoded; sounds (.wav, .mp3, .ogg) must show a length.
std::string assetProblem(const std::string& path);

// assetProblem of every path (in the same order), checked on several cores at once:
// decoding every picture takes a moment, and the window should not wait longer than it must.
std::vector<std::string> assetProblems(const std::vector<std::string>& paths);

}  // namespace engine
