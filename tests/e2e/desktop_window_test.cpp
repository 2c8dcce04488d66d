// The real window (on SDL's dummy video driver) resized while a scene is up: what the scene
// placed at the old screen edges stays in view, and the next scene fills the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/backend/sdl/desktop.hpp"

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
      engine_->scenes->registerScene(name, [] { return std::make_unique<Blank>(); });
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
    engine_->scenes->gotoScene(scene);
    runUntil([&] { return engine_->scenes->current() == scene && !engine_->scenes->changing(); });
  }
  void resize(int width, int height) {
    SDL_SetWindowSize(desktop_->window(), width, height);
    const uint64_t from = engine_->frameNumber();
    runUntil([&] { return engine_->frameNumber() > from + 2; });
  }
  Stage& stage() { return engine_->stage; }
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Engine> engine_;
};

TEST_F(DesktopWindow, AResizeKeepsWhatTheSceneShowedAndTheNextSceneFillsTheWindow) {
  struct Case {
    int width, height, newWidth, newHeight;
    float scaleAfterResize, scaleInNextScene;
  };
  const Case cases[] = {
      {1280, 720, 1024, 768, 1024 / (1280 / 2.25f), 1024 / 480.f},  // narrower: the old strips stay in view
      {960, 640, 1280, 720, 720 / 320.f, 720 / 320.f},              // wider: the plain letterbox at once
      {1024, 768, 1280, 720, 720 / 360.f, 720 / 320.f},             // less tall: the old top and bottom stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " + std::to_string(c.newWidth) +
                 "x" + std::to_string(c.newHeight));
    open(c.width, c.height);
    enter("first");
    // Where the scene would put a button: in the corners of the screen it was shown on.
    const Point corners[] = {{stage().screenOriginX(), stage().screenOriginY()},
                             {stage().contentWidth() - stage().screenOriginX(),
                              stage().contentHeight() - stage().screenOriginY()}};

    resize(c.newWidth, c.newHeight);
    EXPECT_EQ(stage().pixelWidth(), c.newWidth);
    EXPECT_NEAR(stage().scale(), c.scaleAfterResize, 1e-3);
    for (const auto& corner : corners) {
      const Point p = stage().toDevice(corner);
      EXPECT_GE(p.x, -0.01f);
      EXPECT_GE(p.y, -0.01f);
      EXPECT_LE(p.x, c.newWidth + 0.01f);
      EXPECT_LE(p.y, c.newHeight + 0.01f);
    }
    // Touches land where the picture is.
    const Point centre = stage().toDevice({240, 160});
    EXPECT_NEAR(centre.x, c.newWidth / 2.f, 0.01);
    EXPECT_NEAR(centre.y, c.newHeight / 2.f, 0.01);

    enter("second");
    EXPECT_NEAR(stage().scale(), c.scaleInNextScene, 1e-3);
    EXPECT_NEAR(std::max(stage().screenOriginX(), stage().screenOriginY()), 0, 1e-3);
    TearDown();
  }
}

}  // namespace
}  // namespace engine
