// The program's entry: parses the command line, checks the assets, makes the backend
// (window or headless), hands the engine to the game and runs it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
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
  std::function<std::shared_ptr<void>(Engine&, const CommandLine&)> start;
};

// Returns the process exit status: 0, 1 (missing asset, no display), 2 (bad option).
int runMain(int argc, char** argv, const GameHooks& hooks);

}  // namespace engine
