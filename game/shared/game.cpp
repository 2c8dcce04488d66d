#include "game/shared/game.hpp"

#include <utility>

#include "engine/platform/services.hpp"

namespace tilly {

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
