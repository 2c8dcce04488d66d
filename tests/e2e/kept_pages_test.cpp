// A colouring page in the real window (in an X server, Xvfb), kept where a user's game
// keeps it: painted, the game closed, started again, the page opened: the same pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/surfaces.hpp"
#include "tests/e2e/desktop_support.hpp"
#include "tests/e2e/tilly_process.hpp"
#include "tests/support/protocol.hpp"
#include "tests/support/temp_folder.hpp"

namespace tilly::testing {
namespace {

using engine::json::Value;

struct Window : JourneySteps<Window> {
  TillyProcess tilly;
  std::string scene;
  Window(const std::string& display, const std::string& dataHome)
      : tilly({"--automation", "--window", "--quiet", "--seed", "2", "--clock", "10:30"},
              {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
               "ASAN_OPTIONS=" + noLeakCheck(), "XDG_DATA_HOME=" + dataHome,
               "XDG_CONFIG_HOME=" + dataHome}) {}
  // A real display brings X's libraries, which keep allocations for the life of the
  // process: no leak check for the window's game in a sanitizer build.
  static std::string noLeakCheck() {
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    return asan + (asan.empty() ? "" : ":") + "detect_leaks=0";
  }
  Value send(const std::string& command) {
    auto answer = tilly.command(command);
    EXPECT_TRUE(answer.complete) << command;
    for (const auto& ev : answer.events)
      if (text(ev, "ev") == "scene") scene = text(ev, "name");
    return answer.reply;
  }
  void openPage(int motif) {
    EXPECT_TRUE(waitFor("slidemenu", 20000));
    openColouringPage(motif, 10000);
  }
};

TEST(KeptPagesInTheWindow, APagePaintedAndTheGameClosedOpensAgainPixelForPixel) {
  if (const char* other = std::getenv("TILLY_E2E_PROGRAM"); other && *other)
    GTEST_SKIP() << "the real window only";
  if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  XServer x("1280x800x24");
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  TempFolder data("tilly-kept");
  std::vector<uint8_t> painted;
  {
    Window w(x.display(), data.path);
    ASSERT_TRUE(w.tilly.started());
    w.advance(2000);
    w.tap({240, 160});  // the logo leaves at the first touch after a second
    w.openPage(3);
    w.touch("began", {120, 90});
    for (float x = 140; x <= 300; x += 20) w.touch("moved", {x, 90 + (x - 120) / 3});
    w.touch("ended", {300, 150});
    w.advance(200);
    painted = w.shotPixels(data.at("painted.png"));
    w.send(R"({"cmd":"quit"})");
    EXPECT_EQ(w.tilly.wait(), 0);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(data.at("tilly/pages/page3")));
  Window again(x.display(), data.path);
  again.advance(2000);
  again.tap({240, 160});
  again.openPage(3);
  const auto reopened = again.shotPixels(data.at("reopened.png"));
  ASSERT_FALSE(painted.empty());
  EXPECT_TRUE(painted == reopened) << "the page shows other pixels";
  again.send(R"({"cmd":"quit"})");
  EXPECT_EQ(again.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
