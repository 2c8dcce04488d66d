// The browser build's sound on a first visit: a browser lets a page sound only after the
// first touch, and its audio context runs a moment after it, when the game may have started
// the menu's music already. Skipped without the browser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/e2e/browser_page.hpp"

namespace tilly::testing {
namespace {

using engine::json::Value;

bool started(const Value& sounding, const std::string& file) {
  const Value* voices = sounding.get("voices");
  if (!voices || !voices->isArray()) return false;
  for (const auto& v : *std::get<std::shared_ptr<engine::json::Array>>(voices->v))
    if (text(v, "file") == file) return true;
  return false;
}

// The touch that ends the logo starts the audio context; the menu's music, started by the
// game before the context runs, is heard once it does.
TEST(BrowserSound, TheMenuMusicPlaysAfterTheFirstTouchOfAFirstVisit) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Browser b({"--sound"});
  ASSERT_TRUE(b.tilly.started());
  b.send(R"({"cmd":"advance","ms":2000})");
  const Value before = b.send(R"({"cmd":"sounding"})");
  EXPECT_NE(text(before, "context"), "running") << "no sound before a touch";
  EXPECT_FALSE(started(before, "sounds/Audiologo.mp3"));
  b.tap({240, 160}, 960, 640, 1);
  ASSERT_TRUE(b.waitFor("slidemenu", 5000));
  Value now;
  for (int waited = 0; waited < 50; ++waited) {
    now = b.send(R"({"cmd":"sounding"})");
    if (started(now, "sounds/Ingame.mp3")) break;
    usleep(100 * 1000);
  }
  EXPECT_EQ(text(now, "context"), "running");
  EXPECT_TRUE(started(now, "sounds/Ingame.mp3")) << "the menu's music is heard";
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
