// Tilly's entry point: the engine's runner with the game's start-up and asset list.
#include <memory>

#include "program/command_line.hpp"
#include "program/runner.hpp"
#include "game/scenes.hpp"
#include "game/shared/asset_manifest.hpp"
#include "game/shared/game.hpp"

int main(int argc, char** argv) {
  program::GameHooks hooks;
  hooks.version = TILLY_VERSION;
  hooks.icon = "Icon-512.png";
  hooks.requiredAssets = tilly::assetNames;
  hooks.shippedFile = [](const std::string& name) { return tilly::shippedFile(name); };
  hooks.start = [](engine::Engine& e,
                   const program::CommandLine& options) -> std::shared_ptr<void> {
    // The runner gets the game as a shared_ptr<void>, which still destroys it as a Game, so it can
    // own the game without knowing its type.
    auto game = std::make_shared<tilly::Game>(e);
    // Set before startGame, so the choice already holds for whatever the start-up runs.
    game->parentGate = !options.noParentGate;
    tilly::startGame(*game);
    return game;
  };
  return program::runMain(argc, argv, hooks);
}
