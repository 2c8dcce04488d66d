// The browser build within a device's limits: a GPU that takes no texture over 4096 pixels
// a side (many tablets), where the sharpest twins are bigger than that. Skipped without
// the browser.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/browser_page.hpp"
#include "tests/e2e/solving.hpp"

namespace tilly::testing {
namespace {

using engine::json::Value;

// The largest picture WebGL was handed, and none refused.
void expectWithin(Browser& b, int limit) {
  const Value textures = b.send(R"({"cmd":"textures"})");
  EXPECT_LE(number(textures, "largest"), limit);
  EXPECT_GT(number(textures, "largest"), limit / 2) << "the largest twins that fit are drawn";
  EXPECT_TRUE(std::get<std::shared_ptr<engine::json::Array>>(textures.get("refused")->v)->empty())
      << engine::json::encode(textures);
}

// On a 4K screen the sharp motifs (7x, 4368 pixels a side) and balloons (11x, 5632) are
// bigger than 4096: the page fetches the largest twins that fit, and the menu and a
// puzzle draw with none over the limit.
TEST(BrowserLimits, AGpuOf4096On4KGetsTheLargestTwinsThatFit) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Browser b({"--screen", "3840x2160", "--fault", "texture-limit=4096"});
  ASSERT_TRUE(b.tilly.started());
  ASSERT_TRUE(b.waitFor("slidemenu", 20000));
  b.advance(1500);
  b.tap({240, 160});
  for (int i = 0; i < 16 && b.scene.rfind("puzzle_", 0) != 0; ++i) b.advance(250);
  ASSERT_EQ(b.scene.rfind("puzzle_", 0), 0u) << b.scene;
  b.advance(kLanded + 100);
  expectWithin(b, 4096);
  const auto served = b.names(R"({"cmd":"served"})", "assets");
  EXPECT_EQ(served.count("balloonframes@8x.png"), 1u);
  EXPECT_EQ(served.count("balloonframes@11x.png"), 0u);
  for (int motif = 1; motif <= 10; ++motif)
    EXPECT_EQ(served.count("motive_" + std::to_string(motif) + "@7x.jpg"), 0u) << motif;
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
}

// Every scene of a journey (logo, menu, a puzzle, its reward and balloons, the colouring
// book) at 1920 x 1080 under the smallest limit WebGL 2 allows, 2048, which the sharp
// twins there pass (the motifs' 4x is 2496 pixels a side, the balloons' 6x 3072): drawn
// with none over it. (A 4K screen draws each frame too slowly on the test machines'
// software GL for a whole journey.)
TEST(BrowserLimits, EverySceneDrawsWithinTheGpusLimit) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Browser b({"--screen", "1920x1080", "--fault", "texture-limit=2048"});
  ASSERT_TRUE(b.tilly.started());
  ASSERT_TRUE(b.waitFor("slidemenu", 20000));
  b.advance(2000);
  b.tap({240, 160});
  for (int i = 0; i < 16 && b.scene.rfind("puzzle_", 0) != 0; ++i) b.advance(250);
  ASSERT_EQ(b.scene.rfind("puzzle_", 0), 0u) << b.scene;
  const int variant = b.scene.back() - '0';
  b.advance(kLanded + 100);
  solvePuzzle(b, variant, flag(b.send(R"({"cmd":"state"})"), "rotvalue"),
              [&] { return b.cheers > 0; });
  ASSERT_GT(b.cheers, 0) << "the puzzle is solved";
  b.advance(1500);  // the balloons fly
  ASSERT_TRUE(b.waitFor("slidemenu", 60000));
  b.advance(2000);
  // (the rate prompt may ask first: "later")
  if (const Value* alert = b.send(R"({"cmd":"state"})").get("alert"); alert && alert->isObject())
    b.send(R"({"cmd":"alert","button":2})");
  b.advance(500);
  auto book = b.whenTouchable("coloringbook/images/coloringbook.png");
  ASSERT_TRUE(book);
  b.tap(*book);
  ASSERT_TRUE(b.waitFor("coloringbook.drawing", 6000));
  b.advance(2000);
  expectWithin(b, 2048);
  const auto served = b.names(R"({"cmd":"served"})", "assets");
  EXPECT_EQ(served.count("balloonframes@4x.png"), 1u);
  EXPECT_EQ(served.count("balloonframes@6x.png"), 0u);
  b.send(R"({"cmd":"quit"})");
  EXPECT_EQ(b.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
