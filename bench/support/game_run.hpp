// The whole game on the headless backend's parts, but with a renderer that draws every
// frame at 960 x 640 device pixels, and a clock on each part of a frame: update (touches,
// timers, tweens, listeners, physics, scenes) and render (draw list and drawing).
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/timed_renderer.hpp"
#include "engine/backend/headless/headless.hpp"
#include "engine/backend/headless/headless_platform.hpp"
#include "engine/backend/headless/recording_audio.hpp"
#include "engine/core/game_time.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/scenes.hpp"
#include "game/shared/asset_manifest.hpp"
#include "game/shared/game.hpp"
#include "tests/support/game_steps.hpp"

namespace bench {

struct FrameTime {
  double update = 0, render = 0;  // ms
  double total() const { return update + render; }
};

class GameRun {
 public:
  // start: the game's own start-up (logo first); otherwise scenes are only registered.
  // Drawn offscreen at width x height device pixels.
  explicit GameRun(bool start, uint64_t seed = 7, int width = 960, int height = 640)
      : platform_(options_) {
    std::string why;
    auto sdl = engine::SdlRenderer::offscreen(width, height, false, &why);
    if (!sdl) throw std::runtime_error(why);
    renderer_ = std::make_unique<TimedRenderer>(std::move(sdl));
    engine::EngineOptions eo;
    eo.assetRoot = TILLY_ASSET_DIR;
    eo.seed = seed;
    e_ =
        std::make_unique<engine::Engine>(engine::Backend{renderer_.get(), &audio_, &platform_}, eo);
    tilly::aliasShippedFiles(e_->files());
    e_->events = [](const engine::Event&) {};
    game_ = std::make_unique<tilly::Game>(*e_);
    if (start) {
      tilly::startGame(*game_);
    } else {
      tilly::registerScenes(*game_);
      game_->scenes().purgeOnSceneChange = true;  // as the start-up sets it
    }
  }
  ~GameRun() {
    game_.reset();
    e_.reset();
  }

  engine::Engine& e() { return *e_; }
  tilly::Game& game() { return *game_; }
  TimedRenderer& renderer() { return *renderer_; }
  // What the headless platform reads as it goes (where and whether pictures save, ...).
  engine::HeadlessOptions& options() { return options_; }

  // One frame, measured: `input` runs first (touches arrive at the start of a frame).
  FrameTime frame(const std::function<void()>& input = {}) {
    const auto t0 = Clock::now();
    if (input) input();
    e_->step();
    // The draw list is built inside step, right before drawing: build it once more, as
    // it stands, to tell its cost from the update's.
    const auto b0 = Clock::now();
    engine::DrawList again = e_->drawList();
    const auto b1 = Clock::now();
    const double build = msBetween(b0, b1);
    FrameTime f;
    f.update = std::max(0.0, msBetween(t0, renderer_->drawStart) - build);
    f.render = build + msBetween(renderer_->drawStart, renderer_->drawEnd);
    return f;
  }

  void advance(engine::Ms ms) { e_->advance(ms); }
  bool runUntilScene(const std::string& name, engine::Ms limit = 30000) {
    return tilly::testing::runUntilScene(*e_, name, limit);
  }
  void goTo(const std::string& name) {
    e_->scenes().gotoScene(name, engine::Effect::None, 0);
    if (!runUntilScene(name)) throw std::runtime_error("never reached " + name);
  }
  void touch(engine::Phase phase, engine::Point p) { e_->touch(phase, p.x, p.y); }
  void tap(engine::Point p) {
    touch(engine::Phase::Began, p);
    touch(engine::Phase::Ended, p);
  }

  // Every object below the root for which pred holds, bottom to top.
  std::vector<engine::ObjectRef> find(
      const std::function<bool(const engine::DisplayObject&)>& pred) {
    return tilly::testing::findObjects(*e_, pred);
  }
  engine::ObjectRef image(const std::string& file) {
    auto all = tilly::testing::imagesOf(*e_, file);
    return all.empty() ? nullptr : all.front();
  }
  // A point of `o` where a touch reaches it first, near its centre.
  std::optional<engine::Point> grip(const engine::ObjectRef& o) {
    const engine::Point c = o->contentCentre();
    for (int r = 0; r < 40; ++r)
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const engine::Point at{std::round(c.x) + dx * 2.0f, std::round(c.y) + dy * 2.0f};
          auto hits = e_->input().hitTest(at);
          if (!hits.empty() && hits.front() == o) return at;
        }
    return std::nullopt;
  }

 private:
  // Saved pictures go to a temporary folder of the platform's, removed with it.
  engine::HeadlessOptions options_;  // the platform reads it as it goes
  engine::RecordingAudio audio_;
  engine::HeadlessPlatform platform_;
  std::unique_ptr<TimedRenderer> renderer_;
  std::unique_ptr<engine::Engine> e_;
  std::unique_ptr<tilly::Game> game_;
};

}  // namespace bench
