// The real window (on SDL's dummy video driver) resized while a scene is up: the letterbox
// of a fresh start at the new size, with what the scene pinned to the edges at the edges.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/backend/sdl/desktop.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {
namespace {

struct Blank : Scene {};

class DesktopWindow : public ::testing::Test {
 protected:
  void open(int width, int height) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DesktopOptions options;
    options.width = width;
    options.height = height;
    std::string why;
    desktop_ = Desktop::open(options, &why);
    ASSERT_TRUE(desktop_) << why;
    engine_ = std::make_unique<Engine>(desktop_->backend(), EngineOptions{"", 1});
    for (const char* name : {"first", "second"})
      engine_->scenes().registerScene(name, [] { return std::make_unique<Blank>(); });
  }
  void TearDown() override {
    engine_.reset();
    desktop_.reset();
  }
  // Runs the window's own loop, frame by frame, until `done` holds after a frame.
  void runUntil(std::function<bool()> done) {
    auto watch = engine_->onEnterFrame([done = std::move(done)] {
      if (!done()) return;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    desktop_->run(*engine_);
    watch.cancel();
  }
  void enter(const std::string& scene) {
    engine_->scenes().gotoScene(scene);
    runUntil([&] { return engine_->scenes().current() == scene && !engine_->scenes().changing(); });
  }
  void resize(int width, int height) {
    SDL_SetWindowSize(desktop_->window(), width, height);
    const uint64_t from = engine_->frameNumber();
    runUntil([&] { return engine_->frameNumber() > from + 2; });
  }
  Stage& stage() { return engine_->stage(); }
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(DesktopWindow, AResizeEitherWayLaysOutAsAFreshStartAndKeepsThePinnedCornersInView) {
  struct Case {
    int width, height, newWidth, newHeight;
  };
  const Case cases[] = {
      {1280, 720, 1024, 768},  // narrower
      {960, 640, 1280, 720},   // wider
      {1024, 768, 600, 1200},  // portrait
      {600, 1200, 960, 640},   // and back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " +
                 std::to_string(c.newWidth) + "x" + std::to_string(c.newHeight));
    open(c.width, c.height);
    enter("first");
    // Buttons in two corners of the screen, as a scene puts them.
    auto topLeft = std::make_shared<Rect>(), bottomRight = std::make_shared<Rect>();
    topLeft->x = stage().screenOriginX() + 30;
    topLeft->y = stage().screenOriginY() + 30;
    bottomRight->x = stage().contentWidth() - stage().screenOriginX() - 30;
    bottomRight->y = stage().contentHeight() - stage().screenOriginY() - 30;
    stage().pin(topLeft, Stage::Edge::Near, Stage::Edge::Near);
    stage().pin(bottomRight, Stage::Edge::Far, Stage::Edge::Far);

    resize(c.newWidth, c.newHeight);
    EXPECT_EQ(stage().pixelWidth(), c.newWidth);
    const float fresh = std::min(c.newWidth / 480.f, c.newHeight / 320.f);
    EXPECT_NEAR(stage().scale(), fresh, 1e-3);
    // 30 units in from the corners of the new window.
    const Point a = stage().toDevice({topLeft->x, topLeft->y});
    const Point b = stage().toDevice({bottomRight->x, bottomRight->y});
    EXPECT_NEAR(a.x, 30 * fresh, 0.01);
    EXPECT_NEAR(a.y, 30 * fresh, 0.01);
    EXPECT_NEAR(b.x, c.newWidth - 30 * fresh, 0.01);
    EXPECT_NEAR(b.y, c.newHeight - 30 * fresh, 0.01);
    // Touches land where the picture is.
    const Point centre = stage().toDevice({240, 160});
    EXPECT_NEAR(centre.x, c.newWidth / 2.f, 0.01);
    EXPECT_NEAR(centre.y, c.newHeight / 2.f, 0.01);

    enter("second");
    EXPECT_NEAR(stage().scale(), fresh, 1e-3);
    TearDown();
  }
}

}  // namespace
}  // namespace engine
