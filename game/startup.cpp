// The start-up: runs once per run, before the first frame.
#include <string>

#include "engine/core/json.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/parentgate/parentgate.hpp"
#include "game/scenes.hpp"
#include "game/shared/choices.hpp"
#include "game/shared/game.hpp"
#include "game/shared/sound_setting.hpp"

namespace tilly {
namespace {

std::string keysOf(const std::map<std::string, engine::Handle>& registry) {
  std::string out = "[";
  for (const auto& [name, handle] : registry) {
    if (out.size() > 1) out += ",";
    out += engine::json::str(name);
  }
  return out + "]";
}

}  // namespace

void startGame(Game& game) {
  game.services().platform().hideStatusBar();
  // The safe timer cancel and safe object removal need no installing: cancelling an empty
  // or finished handle and removing a removed object are harmless in the engine itself,
  // and Game::cancel / Game::remove accept what is absent.
  game.scenes().purgeOnSceneChange = true;
  // The random generator is seeded by the engine from its options (the clock, or --seed).
  game.rated = 0;
  game.stage().background = engine::Colour{255, 255, 255, 255};
  game.timerStash.clear();
  game.transitionStash.clear();
  registerScenes(game);
  applyKeptSettings(game);
  // Kiosk mode: the window's close, Alt+F4 and Escape come here; a grown-up leaves
  // through the gate.
  game.e.onCloseRequest = [&game] { askParent(game, [&game] { game.e.requestQuit(); }); };

  auto& fields = game.e.stateFields;
  fields.emplace_back("rated", [&game] { return engine::json::num(game.rated); });
  fields.emplace_back("timerStash", [&game] { return keysOf(game.timerStash); });
  fields.emplace_back("transitionStash", [&game] { return keysOf(game.transitionStash); });
  fields.emplace_back("sound", [&game] { return std::string(soundOn(game) ? "true" : "false"); });
  fields.emplace_back("settings", [&game] { return settingsJson(game); });
  fields.emplace_back("undo",
                      [&game] { return engine::json::num(static_cast<double>(game.undoSteps)); });
  fields.emplace_back("ownpictures", [&game] {
    return engine::json::num(static_cast<double>(game.ownPictures().list().size()));
  });
  // Drawings saved in earlier runs become puzzles while the logo plays.
  game.ownPictures().refresh();

  game.scenes().gotoScene("logoscreen", engine::Effect::Fade, 600);
}

}  // namespace tilly
