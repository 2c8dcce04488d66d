// Every screen comes out the same whichever of SDL's renderers draws the window: the game
// in real windows under Xvfb, once with the software renderer and once with the GL the
// machine offers, every frame drawn as a player would see it, compared screen by screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/desktop.hpp"
#include "engine/backend/sdl/gl_driver.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "game/scenes.hpp"
#include "game/shared/asset_manifest.hpp"
#include "game/shared/game.hpp"
#include "tests/support/temp_folder.hpp"

namespace tilly::testing {
namespace {

// An X server of our own, so that the test needs no display and touches no one's.
class Xvfb {
 public:
  // Started again if it does not report a display: on a machine busy with other X servers
  // of other tests, a start now and then fails to tell its number.
  explicit Xvfb(std::string screen = "1280x800x24") : screen_(std::move(screen)) {
    for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt) start();
  }
  ~Xvfb() { stop(); }
  const std::string& display() const { return display_; }

 private:
  void start() {
    stop();
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      // -noreset: a server that resets as its last window closes refuses the next one.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen_.c_str(), "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    ssize_t n;
    do {
      n = read(fds[0], number, sizeof number - 1);  // written once it is ready
    } while (n < 0 && errno == EINTR);
    // Kept open while the server runs: a server that writes its number a second time and
    // finds the pipe closed ends at once ("Cannot write display number to fd"), which a
    // busy test machine once showed after the number had been read.
    numberPipe_ = fds[0];
    if (n > 0) display_ = ":" + std::string(number, number + n - (number[n - 1] == '\n' ? 1 : 0));
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    if (numberPipe_ >= 0) close(numberPipe_);
    numberPipe_ = -1;
  }
  std::string screen_;
  pid_t pid_ = -1;
  int numberPipe_ = -1;
  std::string display_;
};

// A moment to compare, reached by running frames and tapping in content units.
struct Step {
  const char* screen;  // non-null: compare the frame after this step
  engine::Ms ms;
  float tapX = -1, tapY = -1;
};

// The game from its start in a window drawn by `driver` (empty: the one the game picks).
// At 480 x 320 unless told: one pixel a unit, the plain pictures, drawn quickly.
// Its pages and settings are kept in a HOME of its own, so that a page painted here is
// neither left among the user's nor met by the next run.
struct GameWindow {
  TempHome home{"tilly-renderer-drivers"};
  std::unique_ptr<engine::Desktop> desktop;
  engine::SdlRenderer* renderer = nullptr;
  std::string gl;  // what the GL of a GL renderer is
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<Game> game;
  explicit GameWindow(const std::string& driver, int width = 480, int height = 320) {
    if (!driver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    engine::DesktopOptions options;
    options.width = width;
    options.height = height;
    options.platform.clock = engine::LocalTime{10, 30};
    std::string why;
    desktop = engine::Desktop::open(options, &why);
    EXPECT_TRUE(desktop) << why;
    if (!desktop) return;
    renderer = static_cast<engine::SdlRenderer*>(desktop->backend().renderer);
    gl = engine::currentGlRenderer();
    e = std::make_unique<engine::Engine>(desktop->backend(),
                                         engine::EngineOptions{TILLY_ASSET_DIR, 7});
    aliasShippedFiles(e->files());
    game = std::make_unique<Game>(*e);
    startGame(*game);
  }
  ~GameWindow() { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }
};

// The same journey in a window drawn by `driver` (empty: the one the game picks); the
// pixels of every screen named. In `gl`, what the GL of a GL renderer is.
std::vector<engine::Pixels> journey(const std::string& driver, const std::vector<Step>& steps,
                                    std::string* used, std::string* gl = nullptr, int width = 480,
                                    int height = 320) {
  GameWindow w(driver, width, height);
  if (!w.desktop) return {};
  *used = w.renderer->driverName();
  if (gl) *gl = w.gl;
  std::vector<engine::Pixels> shots;
  for (const auto& s : steps) {
    if (s.tapX >= 0) {
      w.e->touch(engine::Phase::Began, s.tapX, s.tapY);
      w.e->touch(engine::Phase::Ended, s.tapX, s.tapY);
    }
    w.e->advance(s.ms);  // every frame drawn on the window
    if (s.screen) shots.push_back(w.renderer->readFrame().value_or(engine::Pixels{}));
  }
  return shots;
}

// An X server of the test's own, which the game's windows open on; null when it does not
// start.
std::unique_ptr<Xvfb> ownXServer(const std::string& screen = "1280x800x24") {
  auto x = std::make_unique<Xvfb>(screen);
  if (x->display().empty()) return nullptr;
  setenv("DISPLAY", x->display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return x;
}

// The game's own pick: SDL's software renderer where the only GL draws on the CPU (this
// machine's llvmpipe under Xvfb), the GL where a GPU draws.
TEST(RendererDrivers, AWindowDrawsInSoftwareWhereTheOnlyGlDoesSoToo) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "a real GL window under the sanitizers";
#endif
  const auto x = ownXServer();
  ASSERT_TRUE(x) << "Xvfb did not start";
  std::string gl, glName, picked;
  journey("opengl", {}, &gl, &glName);
  if (gl != "opengl") GTEST_SKIP() << "no GL for a window here (" << gl << ")";
  journey("", {}, &picked);
  EXPECT_EQ(picked, engine::isSoftwareGl(glName) ? "software" : "opengl") << "GL: " << glName;
}

TEST(RendererDrivers, EveryScreenLooksTheSameInSoftwareAndInGl) {
#ifdef __SANITIZE_ADDRESS__
  // The system's GL driver and D-Bus keep memory for good that LeakSanitizer reports at
  // exit (2 kB, in libraries loaded and unloaded by the driver, which no suppression can
  // name). The game's own code in these journeys runs under the sanitizers elsewhere; the
  // pictures are compared by the plain build.
  GTEST_SKIP() << "a real GL window under the sanitizers";
#endif
  const auto x = ownXServer();
  ASSERT_TRUE(x) << "Xvfb did not start";
  // Two journeys from the start: a puzzle, and the colouring book.
  const std::vector<std::vector<Step>> journeys = {
      {{"the logo", 3000},
       {"the menu", 12000},
       {"a puzzle", 5000, 240, 160}},  // the motif in the middle
      {{nullptr, 15000},
       {"the colouring book's menu", 3000, 52, 180.5f},  // the book button
       {"a colouring page", 3000, 140, 45}},             // the car
  };
  for (const auto& steps : journeys) {
    std::string gl, software;
    const auto soft = journey("software", steps, &software);
    const auto hard = journey("opengl", steps, &gl);
    ASSERT_EQ(software, "software");
    if (gl != "opengl") GTEST_SKIP() << "no GL for a window here (" << gl << ")";
    ASSERT_EQ(soft.size(), hard.size());
    size_t shot = 0;
    for (const auto& s : steps) {
      if (!s.screen) continue;
      SCOPED_TRACE(s.screen);
      const auto &a = soft[shot], &b = hard[shot];
      ++shot;
      ASSERT_EQ(a.width, b.width);
      ASSERT_EQ(a.height, b.height);
      ASSERT_FALSE(a.rgba.empty());
      // The renderers round and sample edges their own ways (GL filters a turned picture's
      // outline, software takes the nearest texel), so pixels are compared as the means of
      // 4 x 4 blocks: an outline drawn a pixel over stays near, a picture that is fainter,
      // missing or misplaced does not.
      constexpr int kBlock = 4;
      size_t far = 0, blocks = 0;
      double sum = 0;
      for (int by = 0; by + kBlock <= a.height; by += kBlock)
        for (int bx = 0; bx + kBlock <= a.width; bx += kBlock) {
          int most = 0;
          for (int c = 0; c < 3; ++c) {
            int da = 0, db = 0;
            for (int y = by; y < by + kBlock; ++y)
              for (int x = bx; x < bx + kBlock; ++x) {
                const size_t i = (static_cast<size_t>(y) * a.width + x) * 4 + c;
                da += a.rgba[i];
                db += b.rgba[i];
              }
            most = std::max(most, std::abs(da - db) / (kBlock * kBlock));
          }
          sum += most;
          far += most > 32;
          ++blocks;
        }
      EXPECT_LT(double(far) / blocks, 0.02) << far << " of " << blocks << " blocks far apart";
      EXPECT_LT(sum / blocks, 4.0) << "mean difference of the blocks";
    }
  }
}

// Large screens drawn in software: the logo turns there in pictures of more than a
// thousand texels, which SDL's software renderer once mapped past its integers' range and
// crashed on as soon as the logo's piece began to turn.
TEST(RendererDrivers, TheSoftwareRendererDrawsTheLogoOnLargeScreens) {
  const auto x = ownXServer("3840x2160x24");
  ASSERT_TRUE(x) << "Xvfb did not start";
  // The window's picture goes to the X server as it is, not through the system's GL: the
  // GL driver keeps memory for good that LeakSanitizer would report, and the software
  // renderer is what is tested here.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  for (const auto& [width, height] : {std::pair{2560, 1440}, {3840, 2160}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    std::string used;
    // Every frame drawn, into the piece's first quarter turn (3.66 to 4.22 s).
    const auto shots = journey("software", {{nullptr, 4400}, {"the logo turning", 200}}, &used,
                               nullptr, width, height);
    ASSERT_EQ(used, "software");
    ASSERT_EQ(shots.size(), 1u);
    const engine::Pixels& logo = shots[0];
    ASSERT_EQ(logo.width, width);
    ASSERT_EQ(logo.height, height);
    // The orange piece, turned, in the middle of the screen; a texture mapped past the
    // renderer's range shows whatever lies beside it in memory, or crashes.
    int orange = 0, probes = 0;
    for (int py = height * 3 / 8; py < height * 5 / 8; py += 8)
      for (int px = width * 3 / 8; px < width * 5 / 8; px += 8, ++probes) {
        const uint8_t* p = &logo.rgba[(static_cast<size_t>(py) * width + px) * 4];
        orange += p[0] > 200 && p[1] > 50 && p[1] < 150 && p[2] < 90;
      }
    EXPECT_GT(orange, probes / 2) << orange << " of " << probes;
  }
  unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
}

// A window draws a frame again only where it differs from the one it shows: every frame
// of two journeys (the logo, the menu, a puzzle; the colouring book, a page painted, the
// parents' area, a resized window) is, pixel for pixel, the frame drawn whole, in software
// and in GL.
TEST(RendererDrivers, EveryFrameDrawnOnlyWhereItChangedIsTheFrameDrawnWhole) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "a real GL window under the sanitizers";
#endif
  const auto x = ownXServer();
  ASSERT_TRUE(x) << "Xvfb did not start";
  struct Move {
    const char* what;
    engine::Ms ms;
    std::vector<engine::Point> touch = {};  // down, moves, up
    int width = 0, height = 0;              // a new window size first
    double mostScreens = 2;                 // of pixels drawn a frame, on average
  };
  const std::vector<std::vector<Move>> journeys = {
      // The menu's turning button and drifting clouds are small: a frame of it that draws
      // a third of the screen or more draws what has not changed.
      {{.what = "the logo", .ms = 9000},
       {.what = "the menu coming in", .ms = 4000},
       {.what = "the menu", .ms = 3000, .mostScreens = 0.3},
       {.what = "a puzzle", .ms = 4000, .touch = {{240, 160}}}},
      {{.what = "the menu", .ms = 14000},
       {.what = "the colouring book", .ms = 2000, .touch = {{52, 180.5f}}},
       {.what = "a colouring page", .ms = 2000, .touch = {{140, 45}}},
       {.what = "a stroke", .ms = 500, .touch = {{200, 150}, {230, 160}, {260, 170}}},
       {.what = "a resized window", .ms = 1000, .width = 600, .height = 300},
       {.what = "the menu again", .ms = 3000, .touch = {{20, 20}}},
       {.what = "the parents' area", .ms = 3000, .touch = {{425, 275}}}},
  };
  for (const char* driver : {"software", "opengl"}) {
    SCOPED_TRACE(driver);
    for (const auto& moves : journeys) {
      GameWindow window(driver);
      ASSERT_TRUE(window.desktop);
      auto* renderer = window.renderer;
      engine::Engine& e = *window.e;
      if (renderer->driverName() != driver)
        GTEST_SKIP() << "no " << driver << " here (" << renderer->driverName() << ")";
      for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        if (m.width > 0) {
          SDL_SetWindowSize(window.desktop->window(), m.width, m.height);
          int w = 0, h = 0;
          for (int tries = 0; tries < 200 && (w != m.width || h != m.height); ++tries) {
            SDL_PumpEvents();
            SDL_Delay(10);
            w = renderer->pixelWidth();
            h = renderer->pixelHeight();
          }
          ASSERT_EQ(w, m.width);
          e.stage().setScreen(w, h);
        }
        for (size_t i = 0; i < m.touch.size(); ++i) {
          const auto phase = i == 0 ? engine::Phase::Began : engine::Phase::Moved;
          e.touch(phase, m.touch[i].x, m.touch[i].y);
          e.advance(1000.0 / 60);
        }
        if (!m.touch.empty()) e.touch(engine::Phase::Ended, m.touch.back().x, m.touch.back().y);
        int differing = 0, firstFrame = -1, frames = static_cast<int>(m.ms * 60 / 1000);
        const auto redrawnBefore = renderer->pixelsRedrawn();
        for (int f = 0; f < frames; ++f) {
          e.advance(1000.0 / 60);
          const auto shown = renderer->readFrame(), whole = renderer->redrawnFrame();
          ASSERT_TRUE(shown && whole);
          if (shown->rgba != whole->rgba && differing++ == 0) firstFrame = f;
        }
        EXPECT_EQ(differing, 0) << "of " << frames << " frames, the first at frame " << firstFrame;
        const double screens = double(renderer->pixelsRedrawn() - redrawnBefore) /
                               (renderer->pixelWidth() * renderer->pixelHeight()) / frames;
        EXPECT_LT(screens, m.mostScreens) << "screens of pixels drawn a frame";
      }
    }
  }
}

}  // namespace
}  // namespace tilly::testing
