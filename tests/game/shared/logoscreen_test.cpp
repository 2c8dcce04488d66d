// The logo screen: its timeline, its touch rule and its single hand-over to the menu.
#include "engine/core/game_time.hpp"
#include "game/shared/logoscreen.hpp"

#include <gtest/gtest.h>

#include "engine/input/touch.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using engine::Phase;
using testing::Harness;

// The game from its start, up to the logo screen's enter (the end of the 600 ms fade in).
// Runs frame by frame so that it sees when the change to the menu begins (its view made).
struct LogoRun {
  LogoRun() : h(testing::logicOnly()) {
    EXPECT_TRUE(h.runUntilScene("logoscreen"));
    t0 = h.e().now();
  }
  void at(engine::Ms ms) {
    while (engine::before(h.e().now(), t0 + ms)) {
      h.e().step();
      if (menuStart_ < 0 && h.e().scenes().hasView("slidemenu")) menuStart_ = h.e().now() - t0;
    }
  }
  engine::Ms menuStart() const { return menuStart_; }
  size_t menuEntries() { return h.count(&engine::events::Scene::name, "slidemenu"); }
  float pieceRotation() { return h.image("zandupiece.png")->rotation; }

  Harness h;
  engine::Ms t0 = 0;
  engine::Ms menuStart_ = -1;
};

TEST(LogoScreen, PlaysTheJingleTurnsThePieceFourTimesAndLeavesAt8600) {
  LogoRun run;
  auto jingle = run.h.events<engine::events::Sound>();
  ASSERT_FALSE(jingle.empty());
  EXPECT_EQ(jingle.front().file, "sounds/Audiologo.mp3");
  EXPECT_NEAR(jingle.front().t, run.t0, 1);

  auto piece = run.h.image("zandupiece.png");
  auto maker = run.h.image("zanduscreen.jpg");
  auto hand = run.h.image("hand.png");
  run.at(980);
  EXPECT_EQ(piece->alpha, 0);
  EXPECT_FALSE(piece->hasTouchHandler());
  run.at(1450);
  EXPECT_NEAR(piece->alpha, 0.5, 0.03);  // linear over 900 ms from 1000 ms
  EXPECT_EQ(maker->alpha, 1);
  run.at(1920);
  EXPECT_EQ(maker->alpha, 0);
  EXPECT_GT(hand->alpha, 0);

  // Each quarter turn starts 460 ms after its tap (3200, 4500, 5800, 7100) and takes 560 ms.
  struct Sample {
    engine::Ms t;
    float rotation;
  };
  for (const Sample s : {Sample{3650, 0}, Sample{3940, 45}, Sample{4300, 90}, Sample{5600, 180},
                         Sample{6900, 270}, Sample{8130, 360}}) {
    run.at(s.t);
    EXPECT_NEAR(run.pieceRotation(), s.rotation, 4) << "at " << s.t << " ms";
  }
  EXPECT_EQ(run.menuStart(), -1);
  run.at(8620);
  EXPECT_NEAR(run.menuStart(), 8600, 17);
  run.at(12000);
  EXPECT_EQ(run.menuEntries(), 1u);
  EXPECT_EQ(run.h.count(&engine::events::Analytics::name, "User started the game"), 1u);
}

TEST(LogoScreen, ATouchBeforeOneSecondDoesNothing) {
  LogoRun run;
  run.at(500);
  run.h.tap(240, 160);
  run.h.tap(40, 40);
  run.at(8500);
  EXPECT_EQ(run.menuStart(), -1);
  EXPECT_EQ(run.h.e().scenes().current(), "logoscreen");
  run.at(8620);
  EXPECT_NEAR(run.menuStart(), 8600, 17);
}

// The maker picture has no handler of its own: the touch reaches the family picture.
TEST(LogoScreen, ATouchOnTheMakerPictureAfterOneSecondLeavesAtOnceAndOnlyOnce) {
  LogoRun run;
  run.at(1200);
  ASSERT_EQ(run.h.image("zanduscreen.jpg")->alpha, 1);
  run.h.touch(Phase::Began, 40, 40);
  run.at(1220);
  EXPECT_NEAR(run.menuStart(), 1200, 17);
  run.h.touch(Phase::Ended, 40, 40);
  run.h.tap(240, 160);  // during the fade: both handlers are gone
  run.at(12000);
  EXPECT_EQ(run.menuEntries(), 1u);
  EXPECT_EQ(run.h.e().scenes().current(), "slidemenu");
}

// A touch shortly before the leave timer: the fade to the menu outlasts it, and the menu
// must still be entered only once.
TEST(LogoScreen, ATouchJustBeforeTheLeaveTimerEntersTheMenuOnce) {
  LogoRun run;
  run.at(8000);
  run.h.tap(240, 160);
  run.at(12000);
  EXPECT_NEAR(run.menuStart(), 8000, 17);
  EXPECT_EQ(run.menuEntries(), 1u);
}

TEST(LogoScreen, LeavingCancelsEverythingItStarted) {
  LogoRun run;
  run.at(1500);  // blendinpiece running, the leave and start timers done or pending
  run.h.tap(240, 160);
  run.at(2500);  // the menu is in
  EXPECT_FALSE(run.h.e().scenes().hasView("logoscreen"));
  EXPECT_TRUE(run.h.images("zandupiece.png").empty());
  for (const char* name : {"blendinpiece", "blendinhand"})
    EXPECT_EQ(run.h.game().transitionStash.count(name), 0u) << name;
}

}  // namespace
}  // namespace tilly
