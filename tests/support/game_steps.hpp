// What the test harness and the benches' game runs both do with a running engine: run
// frames until a scene is entered, and search the display tree.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_time.hpp"
#include "engine/display/object.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scene/scene_manager.hpp"

namespace tilly::testing {

// Runs frames until the scene manager has entered `name`, or `limit` ms pass.
inline bool runUntilScene(engine::Engine& e, const std::string& name, engine::Ms limit) {
  const auto there = [&] { return e.scenes().current() == name && !e.scenes().changing(); };
  const engine::Ms end = e.now() + limit;
  while (engine::before(e.now(), end)) {
    if (there()) return true;
    e.step();
  }
  return there();
}

// Every object in the tree (depth first, bottom to top) for which `pred` holds.
inline std::vector<engine::ObjectRef> findObjects(
    engine::Engine& e, const std::function<bool(const engine::DisplayObject&)>& pred) {
  std::vector<engine::ObjectRef> out;
  std::function<void(const engine::ObjectRef&)> walk = [&](const engine::ObjectRef& o) {
    if (pred(*o)) out.push_back(o);
    if (o->kind() == engine::Kind::Group)
      for (const auto& c : static_cast<engine::Group&>(*o).children()) walk(c);
  };
  walk(e.stage().rootRef());
  return out;
}

// Objects showing the picture `file` (the name the game uses).
inline std::vector<engine::ObjectRef> imagesOf(engine::Engine& e, const std::string& file) {
  return findObjects(e, [&](const engine::DisplayObject& o) {
    return o.kind() == engine::Kind::Image && static_cast<const engine::Image&>(o).file() == file;
  });
}

}  // namespace tilly::testing
