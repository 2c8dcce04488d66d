// What every scene of Tilly shares: the engine (declared only: a scene includes the
// engine's parts it uses), and the process-wide flag and registries
// that the start-up makes (rated, timerStash, transitionStash and their cancel-alls).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "game/shared/own_pictures.hpp"
#include "game/shared/parent_settings.hpp"

namespace engine {
class DisplayObject;
class Display;
class Engine;
class SceneManager;
class Services;
class Stage;
}  // namespace engine

namespace tilly {

struct Game {
  explicit Game(engine::Engine& e) : e(e) {}
  engine::Engine& e;

  // 1 once the user has opened the rating page from the rate prompt; 0 at every start.
  int rated = 0;
  // The parents' gate stands before everything that leaves the game (an address, a mail
  // draft); a run started with --no-parent-gate goes straight out, as the game first did.
  bool parentGate = true;
  // What a grown-up chose on the settings page (read at start, kept on every change).
  ParentSettings parents;
  // How many steps the colouring book's undo can take back (0 outside it).
  size_t undoSteps = 0;
  // The child's own pictures (drawings and photos), made on first use.
  OwnPictures& ownPictures();
  // The own pictures the menu's carousel shows this visit, newest first: slot 10 + k of
  // the carousel, and `levelVar` 10 + k, is ownShown[k - 1].
  std::vector<OwnPicture> ownShown;

  // Kept colouring pages whose record was found at fault: said once a run, not each visit.
  std::set<std::string> pagesToldOf;
  // Registries of timers (engine timers or frame-counted calls) and tweens a scene wants
  // to cancel in one go. Registering under a name in use replaces the entry without
  // cancelling the older handle.
  std::map<std::string, engine::Handle> timerStash;
  std::map<std::string, engine::Handle> transitionStash;
  void cancelAllTimers();
  void cancelAllTransitions();

  // Safe cancel and safe removal: accept what is absent and then do nothing.
  static void cancel(const engine::Handle& h) { h.cancel(); }
  static void remove(const std::shared_ptr<engine::DisplayObject>& object);

  // Starts reading the pictures a scene is built with, a step before the change to it (a
  // tap's delay, the logo's time), so that the frame that builds it waits for no file.
  // Each scene's module puts its own here; `level` is the levelVar a puzzle will show.
  std::map<std::string, std::function<void(int level)>> readAhead;
  void readAheadFor(const std::string& scene, int level = 0) {
    if (auto it = readAhead.find(scene); it != readAhead.end()) it->second(level);
  }
  // Shorthands for the scenes.
  engine::Stage& stage();
  engine::Display& display();
  engine::SceneManager& scenes();
  engine::Services& services();
  int random(int lo, int hi);
  double fraction();

 private:
  std::shared_ptr<OwnPictures> own_;
};

}  // namespace tilly
