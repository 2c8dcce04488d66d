#include "game/shared/game.hpp"

#include <utility>

#include "engine/core/asset_files.hpp"
#include "engine/core/random.hpp"
#include "engine/display/object.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"

namespace tilly {

void Game::remove(const std::shared_ptr<engine::DisplayObject>& object) {
  if (object) object->removeSelf();
}

engine::Stage& Game::stage() { return e.stage(); }
engine::Display& Game::display() { return e.display(); }
engine::SceneManager& Game::scenes() { return e.scenes(); }
engine::Services& Game::services() { return e.services(); }
int Game::random(int lo, int hi) { return e.random().range(lo, hi); }
double Game::fraction() { return e.random().fraction(); }

OwnPictures& Game::ownPictures() {
  if (!own_) {
    own_ = std::make_shared<OwnPictures>(services().platform());
    own_->setScale(stage().scale());
    own_->setAssets([&files = e.files()](const std::string& name) { return files.path(name); });
  }
  return *own_;
}

// A fresh map rather than clear(): a handler that registers while we cancel (a completion
// run by a cancel) lands in the new registry instead of invalidating our iteration.
void Game::cancelAllTimers() {
  auto old = std::exchange(timerStash, {});
  for (const auto& [name, handle] : old) cancel(handle);
}

void Game::cancelAllTransitions() {
  auto old = std::exchange(transitionStash, {});
  for (const auto& [name, handle] : old) cancel(handle);
}

}  // namespace tilly
