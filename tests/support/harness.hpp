// A whole game on the headless backend, for game tests: real scenes, real assets, a
// virtual clock, touches in content units, and every reported event recorded.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/backend/headless/headless.hpp"
#include "engine/core/game_time.hpp"
#include "engine/core/json.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/scenes.hpp"
#include "game/shared/asset_manifest.hpp"
#include "game/shared/game.hpp"
#include "tests/support/game_steps.hpp"

namespace tilly::testing {

// An event as the game reported it, and the game time it came at.
struct Recorded {
  engine::Ms t = 0;
  engine::Event event;
};
// An event of one kind (engine::events::Sound, ...), its fields as members, and its time.
template <class Kind>
struct Told : Kind {
  engine::Ms t = 0;
};

class Harness {
 public:
  // start: run the game's start-up (logo screen first). Otherwise the scenes are only
  // registered, and a test goes to the scene it wants with goTo().
  // assetRoot: where the pictures and sounds are (a test may hand a part of them).
  explicit Harness(engine::HeadlessOptions options = {}, uint64_t seed = 1, bool start = true,
                   std::string assetRoot = TILLY_ASSET_DIR)
      : backend_(std::move(options)) {
    engine::EngineOptions eo;
    eo.assetRoot = std::move(assetRoot);
    eo.seed = seed;
    e_ = std::make_unique<engine::Engine>(backend_.backend(), eo);
    aliasShippedFiles(e_->files());
    e_->events = [this](const engine::Event& event) { events_.push_back({e_->now(), event}); };
    game_ = std::make_unique<Game>(*e_);
    if (start) {
      startGame(*game_);
    } else {
      registerScenes(*game_);
    }
  }
  ~Harness() {
    game_.reset();
    e_.reset();
  }

  engine::Engine& e() { return *e_; }
  Game& game() { return *game_; }
  engine::HeadlessBackend& backend() { return backend_; }

  void advance(engine::Ms ms) { e_->advance(ms); }
  // Runs frames until the scene manager has entered `name` (or `limit` ms pass).
  bool runUntilScene(const std::string& name, engine::Ms limit = 30000) {
    return testing::runUntilScene(*e_, name, limit);
  }
  void goTo(const std::string& name, engine::Effect effect = engine::Effect::None,
            engine::Ms time = 0) {
    e_->scenes().gotoScene(name, effect, time);
    runUntilScene(name);
  }

  bool touch(engine::Phase phase, float x, float y) { return e_->touch(phase, x, y); }
  void tap(float x, float y) {
    touch(engine::Phase::Began, x, y);
    touch(engine::Phase::Ended, x, y);
  }
  // A drag in `steps` moves, one frame apart, then the release.
  void drag(float x0, float y0, float x1, float y1, int steps = 8, bool release = true) {
    touch(engine::Phase::Began, x0, y0);
    for (int i = 1; i <= steps; ++i) {
      e_->step();
      touch(engine::Phase::Moved, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    if (release) touch(engine::Phase::Ended, x1, y1);
  }

  const std::vector<Recorded>& events() const { return events_; }
  // The events of one kind, in order.
  template <class Kind>
  std::vector<Told<Kind>> events() const {
    std::vector<Told<Kind>> out;
    for (const auto& x : events_)
      if (const auto* e = std::get_if<Kind>(&x.event)) out.push_back({*e, x.t});
    return out;
  }
  // The files of every sound started, in order.
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& s : events<engine::events::Sound>()) out.push_back(s.file);
    return out;
  }
  // How many events of a kind have `text` in one field: count(&engine::events::Scene::name,
  // "slidemenu").
  template <class Kind>
  size_t count(std::string Kind::*field, const std::string& text) const {
    size_t n = 0;
    for (const auto& e : events<Kind>())
      if (e.*field == text) ++n;
    return n;
  }
  void clearEvents() { events_.clear(); }

  // Every object in the tree (depth first, bottom to top) for which pred holds.
  std::vector<engine::ObjectRef> find(
      const std::function<bool(const engine::DisplayObject&)>& pred) {
    return findObjects(*e_, pred);
  }
  // Objects showing the picture `file` (the name the game uses).
  std::vector<engine::ObjectRef> images(const std::string& file) { return imagesOf(*e_, file); }
  engine::ObjectRef image(const std::string& file) {
    auto all = images(file);
    return all.empty() ? nullptr : all.front();
  }

 private:
  engine::HeadlessBackend backend_;
  std::unique_ptr<engine::Engine> e_;
  std::unique_ptr<Game> game_;
  std::vector<Recorded> events_;
};

}  // namespace tilly::testing
