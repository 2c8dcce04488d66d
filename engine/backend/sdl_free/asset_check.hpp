// The start-up check of the game's files: each picture and sound must be there and be
// what its name says, whole, before any window opens. It reads headers, ends and sizes
// only; the pictures are decoded when a scene first shows them.
#pragma once
#include <string>
#include <vector>

namespace engine {

// "" when the file at `path` can be used; otherwise what is wrong with it, in a few words.
// Pictures (.png, .jpg): their header gives a size in pixels and their end marker is
// there (a file cut short has none). Sounds (.wav, .mp3, .ogg, .opus) must show a length.
std::string assetProblem(const std::string& path);

// assetProblem of every path, in the same order.
std::vector<std::string> assetProblems(const std::vector<std::string>& paths);

}  // namespace engine
