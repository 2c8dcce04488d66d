// Every picture and sound Tilly uses, by the name the game gives it, with its size in
// content units. The art generator draws from this list and the game checks at start-up
// that each shipped file is there.
#pragma once
#include <string>
#include <vector>

#include "engine/core/asset_files.hpp"

namespace tilly {

struct AssetSpec {
  std::string name;  // as the game names it, e.g. "levelbutton3.png" or "sounds/Ingame.mp3"
  int width;         // content units; 0 for sounds
  int height;
};

// Pictures and sounds in a fixed order. A picture whose name carries no "@2x" also ships a
// high-resolution twin ("name@2x.png") at double the pixels; a name that already carries
// "@2x" is itself the high-resolution file, with twice its units in pixels.
const std::vector<AssetSpec>& assetManifest();

// The file actually shipped for a name: the name itself, except where the audio decoder
// cannot read the container the name gives.
std::string shippedFile(const std::string& name);

// Every name of the manifest as the game names it, in the manifest's order.
std::vector<std::string> assetNames();

// Points each name of the manifest at the file shipped for it (shippedFile). Inline, so
// the art generator, which shares the manifest without the engine, needs no engine library.
inline void aliasShippedFiles(engine::AssetFiles& files) {
  files.aliasShipped(assetNames(), shippedFile);
}

// "hand.png" -> "hand@2x.png"; names already at "@2x" are returned unchanged.
std::string highResName(const std::string& name);
bool isHighResName(const std::string& name);
bool isSound(const AssetSpec& spec);

// The largest scale the game shows a picture at, as a share of its size: 2 for the
// reward's stars (thrown at twice their size), 0.8 for the balloon atlas's frames, 1 for
// every other. A picture's twins reach as far as is sharp there on the largest screen
// (twins::largestTwin); the atlas has a ladder of its own (twins::kAtlasFactors).
float largestScale(const std::string& name);
inline float largestScale(const AssetSpec& spec) { return largestScale(spec.name); }
// The sharpest twin a picture ships: the one sharp at its largest scale on the largest
// screen, and no more than kRunOnLargestTwin for a backdrop's run-on (run_ons.hpp).
int largestTwin(const AssetSpec& spec);

// The browser's first visit fetches the pictures and sounds in waves, each before a scene
// needs it: what the logo screen shows first (the game starts on it), then the menu with
// everything it opens without a change of scene (the info screen, the grown-ups' pages,
// the prompt and the badge), then the puzzles, then the colouring book. A scene waits for
// the logo's and the menu's waves and its own (fetchWaveScenes).
enum class FetchWave { Logo, Menu, Puzzle, ColouringBook };
inline constexpr int kFetchWaves = 4;
FetchWave fetchWave(const std::string& name);
// The scenes, by name, whose own wave it is.
std::vector<std::string> fetchWaveScenes(FetchWave wave);

}  // namespace tilly
