// The real window driven by a script, in an X server (Xvfb), with the renderer the game
// picks for itself: the same journey as a headless game's comes to each scene at the same
// game time. What waits on a sound (the colouring book opens when its click has sounded)
// once came seconds late in the window, and later each run, since the mixer ended the
// click by the wall clock while the script moved the game's time far faster.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/desktop_support.hpp"
#include "tests/e2e/tilly_process.hpp"
#include "tests/support/protocol.hpp"
#include "tests/support/temp_folder.hpp"

namespace tilly::testing {
namespace {

using engine::json::Value;

struct Game : JourneySteps<Game> {
  TillyProcess tilly;
  std::string scene;
  double sceneAt = -1;  // the game time at which `scene` was entered
  Game(const std::vector<std::string>& args, const std::vector<std::string>& env)
      : tilly(args, env) {}
  Value send(const std::string& command) {
    auto answer = tilly.command(command);
    EXPECT_TRUE(answer.complete) << command;
    for (const auto& ev : answer.events) {
      if (text(ev, "ev") != "scene") continue;
      scene = text(ev, "name");
      sceneAt = number(ev, "t");
    }
    return answer.reply;
  }
};

// From the start to the colouring page: the game times of the menu and of the page.
std::vector<double> toTheColouringPage(Game& g) {
  std::vector<double> at;
  g.advance(2000);
  g.tap({240, 160});  // the logo leaves at the first touch after a second
  EXPECT_TRUE(g.waitFor("slidemenu", 20000));
  at.push_back(g.sceneAt);
  const auto book = g.touchable("coloringbook/images/coloringbook.png", 10000);
  EXPECT_TRUE(book) << "the book's button never became touchable";
  if (!book) return at;
  g.tap(*book);
  EXPECT_TRUE(g.waitFor("coloringbook.drawing", 5000));
  at.push_back(g.sceneAt);
  g.send(R"({"cmd":"quit"})");
  EXPECT_EQ(g.tilly.wait(), 0);
  return at;
}

TEST(DrivenWindow, OpensTheColouringPageAtTheGameTimeAHeadlessGameDoes) {
  if (const char* other = std::getenv("TILLY_E2E_PROGRAM"); other && *other)
    GTEST_SKIP() << "the real window only";
  if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  XServer x("1280x800x24");
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  // The game's own pick of renderer: under Xvfb the software one, drawing straight to the
  // display, whose frames are cheap enough for a script to outrun the wall clock by far.
  unsetenv("SDL_RENDER_DRIVER");
  TempFolder data("tilly-driven");
  const std::vector<std::string> args = {"--automation", "--quiet", "--seed", "2",
                                         "--clock",      "10:30"};
  std::vector<std::string> windowArgs = args, headlessArgs = args;
  windowArgs.insert(windowArgs.begin() + 1, "--window");
  headlessArgs.insert(headlessArgs.begin(), "--headless");
  // A real display brings X's libraries, which keep allocations for the life of the
  // process: no leak check for the window's game in a sanitizer build.
  std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  asan += (asan.empty() ? "" : ":") + std::string("detect_leaks=0");
  Game window(windowArgs, {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                           "ASAN_OPTIONS=" + asan, "XDG_DATA_HOME=" + data.at("window"),
                           "XDG_CONFIG_HOME=" + data.at("window")});
  Game headless(headlessArgs, {"XDG_DATA_HOME=" + data.at("headless")});
  ASSERT_TRUE(window.tilly.started());
  ASSERT_TRUE(headless.tilly.started());
  const auto expected = toTheColouringPage(headless);
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(toTheColouringPage(window), expected) << window.tilly.errors();
}

}  // namespace
}  // namespace tilly::testing
