// The first minute of a real run through the automation protocol: the logo screen, its
// jingle and analytics, and the way on to the menu by time or by touch.
#include <gtest/gtest.h>

#include "engine/backend/sdl/surfaces.hpp"
#include "tests/e2e/tilly_process.hpp"

namespace tilly::testing {
namespace {

// Keeps the trace's order, so element 0 of a result is the earliest event of that kind; the first
// test relies on this for the jingle.
std::vector<engine::json::Value> eventsOf(const std::vector<engine::json::Value>& all,
                                          const std::string& ev) {
  std::vector<engine::json::Value> out;
  for (const auto& e : all)
    if (text(e, "ev") == ev) out.push_back(e);
  return out;
}

// Gives the time of the first entry only, in milliseconds; a scene entered again later does not
// change it. The -1 for a scene never entered lies below every real time, so callers can test for
// it.
double sceneTime(const std::vector<engine::json::Value>& all, const std::string& name) {
  for (const auto& e : eventsOf(all, "scene"))
    if (text(e, "name") == name) return number(e, "t");
  return -1;
}

TEST(Logo, PlaysItsJingleAndGoesOnToTheMenuAfterItsTime) {
  TillyProcess tilly({"--headless", "--automation", "--seed", "7"});
  ASSERT_TRUE(tilly.started());
  auto first = tilly.command(R"({"cmd":"advance","ms":8000})");
  ASSERT_TRUE(first.complete);
  EXPECT_TRUE(ok(first.reply));
  EXPECT_EQ(number(first.reply, "t"), 8000);
  // Takes the clock from 8000 to 12000 ms, past the 8600 ms before which the menu may not come.
  auto later = tilly.command(R"({"cmd":"advance","ms":4000})");
  ASSERT_TRUE(later.complete);
  const auto& all = tilly.events();

  // The logo's entry, its jingle at that moment, the analytics event once.
  const double logo = sceneTime(all, "logoscreen");
  ASSERT_GE(logo, 0);
  auto sounds = eventsOf(all, "sound");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(text(sounds[0], "file"), "sounds/Audiologo.mp3");
  // Compared exactly: the sound event must carry the same time as the scene event, not one a frame
  // later.
  EXPECT_EQ(number(sounds[0], "t"), logo);
  auto analytics = eventsOf(all, "analytics");
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(text(analytics[0], "name"), "User started the game");

  // Nothing of the menu in the first 8.6 s; then the menu.
  for (const auto& e : first.events) EXPECT_NE(text(e, "name"), "slidemenu");
  const double menu = sceneTime(all, "slidemenu");
  // The loop above covers only the first 8000 ms; this bound covers the rest, and also fails on
  // the -1 of a menu that never came.
  EXPECT_GE(menu, 8600);
  auto state = tilly.command(R"({"cmd":"state"})");
  EXPECT_EQ(text(state.reply, "scene"), "slidemenu");

  // Times only go forward, every event carries one.
  double t = 0;
  for (const auto& e : all) {
    EXPECT_GE(number(e, "t"), t);
    t = number(e, "t");
  }
  EXPECT_TRUE(ok(tilly.command(R"({"cmd":"quit"})").reply));
  EXPECT_EQ(tilly.wait(), 0);
}

TEST(Logo, ATouchInItsFirstSecondDoesNothingAndOneAfterLeaves) {
  TillyProcess tilly({"--headless", "--automation", "--seed", "7"});
  auto tap = [&] {
    tilly.command(R"({"cmd":"touch","phase":"began","x":240,"y":160})");
    tilly.command(R"({"cmd":"touch","phase":"ended","x":240,"y":160})");
  };
  tilly.command(R"({"cmd":"advance","ms":700})");
  const double logo = sceneTime(tilly.events(), "logoscreen");
  ASSERT_GE(logo, 0);
  // The clock stands at 700, so this brings it to 600 ms after the logo's entry: with the logo at
  // 300 it advances 200, to 900.
  tilly.command(R"({"cmd":"advance","ms":)" + std::to_string(int(logo) + 600 - 700) + "}");
  tap();
  tilly.command(R"({"cmd":"advance","ms":1000})");
  // Now about 1600 ms after the entry: the early tap has had a full second to act and was neither
  // obeyed nor kept for later.
  EXPECT_EQ(sceneTime(tilly.events(), "slidemenu"), -1);
  // Read before the second tap, so the menu's time can be measured from it.
  const double touched = number(tilly.command(R"({"cmd":"state"})").reply, "t");
  tap();
  tilly.command(R"({"cmd":"advance","ms":3000})");
  const double menu = sceneTime(tilly.events(), "slidemenu");
  EXPECT_GT(menu, touched);
  EXPECT_LT(menu, touched + 2000);
  // Earlier than the logo's own time allows, so it was the tap that brought the menu.
  EXPECT_LT(menu, 8600);
  tilly.closeInput();  // the end of the input ends the run too
  EXPECT_EQ(tilly.wait(), 0);
}

TEST(Logo, AScreenshotShowsTheLogoScreen) {
  TillyProcess tilly({"--headless", "--automation", "--seed", "7", "--screen", "1136x640"});
  tilly.command(R"({"cmd":"advance","ms":3000})");
  const std::string file = tilly.dir() + "/logo.png";
  auto shot = tilly.command(R"({"cmd":"screenshot","file":")" + file + "\"}");
  ASSERT_TRUE(ok(shot.reply)) << engine::json::encode(shot.reply);
  auto pic = engine::readPicture(file);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 1136);
  EXPECT_EQ(pic->height, 640);
  // A picture, not a blank: many colours across the screen.
  std::set<uint32_t> colours;
  // Looks at every 97th pixel, 4 bytes each: about 7500 samples of 1136 x 640. As 97 does not
  // divide the width, the sampled columns shift from row to row. Alpha is left out, so a flat
  // picture counts as one colour.
  for (size_t i = 0; i < pic->rgba.size(); i += 4 * 97)
    colours.insert(uint32_t(pic->rgba[i]) << 16 | uint32_t(pic->rgba[i + 1]) << 8 |
                   pic->rgba[i + 2]);
  EXPECT_GT(colours.size(), 50u);
  tilly.command(R"({"cmd":"quit"})");
  EXPECT_EQ(tilly.wait(), 0);
}

TEST(Protocol, AMalformedLineGetsAnErrorAndTheRunGoesOn) {
  TillyProcess tilly({"--headless", "--automation"});
  // In turn: broken JSON, valid JSON that is no object, an unknown command, and a known one with a
  // wrongly typed value. All go to one process, so each also shows that it outlived the line
  // before.
  for (const char* bad : {"{", "42", R"({"cmd":"fly"})", R"({"cmd":"advance","ms":"soon"})"}) {
    auto a = tilly.command(bad);
    ASSERT_TRUE(a.complete) << bad;
    EXPECT_FALSE(ok(a.reply)) << bad;
    EXPECT_FALSE(text(a.reply, "error").empty()) << bad;
  }
  auto state = tilly.command(R"({"cmd":"state"})");
  EXPECT_TRUE(ok(state.reply));
  tilly.command(R"({"cmd":"quit"})");
  EXPECT_EQ(tilly.wait(), 0);
}

TEST(Protocol, TheSameSeedAndScriptGiveTheSameTrace) {
  // Each call starts a fresh process and plays the whole script. Replies are dropped; only the
  // events are compared, encoded one a line so that a mismatch shows where the runs part.
  auto trace = [] {
    TillyProcess tilly({"--headless", "--automation", "--seed", "11"});
    for (const char* cmd :
         {R"({"cmd":"advance","ms":1200})", R"({"cmd":"touch","phase":"began","x":100,"y":100})",
          R"({"cmd":"touch","phase":"ended","x":100,"y":100})", R"({"cmd":"advance","ms":6000})",
          R"({"cmd":"touch","phase":"began","x":300,"y":200})",
          R"({"cmd":"touch","phase":"ended","x":300,"y":200})", R"({"cmd":"advance","ms":3000})",
          R"({"cmd":"state"})", R"({"cmd":"quit"})"})
      tilly.command(cmd);
    tilly.wait();
    std::string out;
    for (const auto& e : tilly.events()) out += engine::json::encode(e) + "\n";
    return out;
  };
  const std::string a = trace(), b = trace();
  // Two empty traces would be equal too, and prove nothing.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace tilly::testing
