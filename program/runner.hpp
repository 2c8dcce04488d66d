// The program's entry: parses the command line, checks the assets, makes the backend
// (a window or headless on the desktop, the page's canvas in the browser), hands the
// engine to the game and runs it. One runner is built into each program:
// program/desktop/runner.cpp or program/web/runner.cpp.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset_files.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace program {
struct CommandLine;

struct GameHooks {
  std::string name = "Tilly";
  std::string version;
  // The picture shown as the window's icon (a name the game uses); empty = none.
  std::string icon;
  // Every asset name the game uses; each must exist before the window opens.
  std::function<std::vector<std::string>()> requiredAssets;
  // Aliases from a name the game uses to the file shipped for it.
  std::function<std::string(const std::string&)> shippedFile;
  // Starts the game on a fresh engine (registers scenes, runs the start-up). The result
  // keeps the game's state alive; it is dropped before the engine.
  std::function<std::shared_ptr<void>(engine::Engine&, const CommandLine&)> start;

  // What requiredAssets gives; none without it.
  std::vector<std::string> assetNames() const;
  // The asset folder at `root`, each of `names` pointed at the file shipped for it.
  engine::AssetFiles assets(const std::string& root, const std::vector<std::string>& names) const;
  // Starts the game (start), or nothing when there is none to start.
  std::shared_ptr<void> startOn(engine::Engine& engine, const CommandLine& options) const;
};

// Returns the process exit status: 0, 1 (missing asset, no display), 2 (bad option).
int runMain(int argc, char** argv, const GameHooks& hooks);

}  // namespace program
