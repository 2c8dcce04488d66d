// The launch: from a motif tap to the puzzle named by the piece count, with the child's
// choices in the hand-over record; slot 11 and every return rebuild the menu.
#include <gtest/gtest.h>

#include "engine/anim/tween.hpp"
#include "engine/audio/audio.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using engine::Phase;
using testing::MenuRun;

constexpr engine::Ms kAllArmed = 4100;

TEST(Launch, TakesTheChoicesMadeUpToTheLaunchDelayIntoThePuzzle) {
  struct Case {
    int pieceTaps;     // before the motif tap
    int lateTaps;      // after it, before the launch delay fires
    bool rotationOff;  // switched off after the motif tap
    const char* scene;
    int piecenum;
  };
  for (const Case c : {Case{0, 0, false, "puzzle_1", 4}, Case{1, 0, false, "puzzle_2", 9},
                       Case{0, 2, true, "puzzle_3", 16}, Case{2, 1, true, "puzzle_1", 4}}) {
    MenuRun run;
    run.at(kAllArmed);
    for (int i = 0; i < c.pieceTaps; ++i) run.tap(MenuRun::kPieceButton);
    const engine::Ms tap = run.h.e().now();
    run.tap({240, 160});
    run.at(run.since() + 800);
    for (int i = 0; i < c.lateTaps; ++i) run.tap(MenuRun::kPieceButton);
    if (c.rotationOff) run.tap(MenuRun::kRotationButton);
    EXPECT_TRUE(run.h.game().timerStash.count("startthething3"));
    run.at(run.since() + 400);

    const auto& arrived = run.arrivals[c.scene];
    ASSERT_EQ(arrived.size(), 1u) << c.scene;
    EXPECT_NEAR(arrived[0] - tap, 950, 17);
    auto& scenes = run.h.e().scenes();
    EXPECT_EQ(scenes.levelVar, 1);
    EXPECT_EQ(scenes.piecenum, c.piecenum);
    EXPECT_EQ(scenes.rotvalue, !c.rotationOff);
    EXPECT_EQ(run.arrivals.size(), 1u);
  }
}

// Tapped before the piece-count button has shown: the count is still unset, and that
// means four pieces.
TEST(Launch, AnEarlyTapLaunchesFourPieces) {
  MenuRun run;
  run.at(700);
  run.tap({240, 160});
  run.at(2000);
  EXPECT_EQ(run.arrivals["puzzle_1"].size(), 1u);
  EXPECT_EQ(run.h.e().scenes().rotvalue, true);
}

// The launch delay stops everything of the carousel, and the exit what is left.
TEST(Launch, LeavesNothingRunningBehind) {
  MenuRun run;
  run.at(kAllArmed);
  run.swipe(-60);
  run.tap({240, 160});
  run.at(run.since() + 1000);
  ASSERT_EQ(run.arrivals["puzzle_1"].size(), 1u);
  EXPECT_EQ(run.h.e().scenes().levelVar, 2);
  EXPECT_TRUE(run.h.game().transitionStash.empty());
  run.at(run.since() + 700);  // the fade has ended: the menu is purged
  EXPECT_FALSE(run.h.e().scenes().hasView("slidemenu"));
  const auto pending = run.h.e().pending();
  EXPECT_EQ(pending.timers, 0u);
  EXPECT_EQ(pending.tweens, 0u);
  EXPECT_EQ(pending.frameCalls, 0u);
  EXPECT_EQ(run.h.e().audio().playing(), 0u);
}

// A puzzle stand-in that starts a tween of its own, registered as the puzzles do.
class TweeningPuzzle : public engine::Scene {
 public:
  explicit TweeningPuzzle(Game& game) : game_(game) {}
  void willEnter(engine::Group& view) override {
    auto box = game_.display().newRect(&view, 0, 0, 10, 10);
    game_.transitionStash["arrival"] = tween = game_.e.tweens().to(box, {.time = 5000, .x = 400});
  }
  engine::Handle tween;

 private:
  Game& game_;
};

// Two taps within one launch: the leaving picture, then the one that has come in. One
// launch only, so nothing of it reaches into the puzzle that is already fading in.
TEST(Launch, ASecondTapDuringTheLaunchStartsNoSecondLaunch) {
  MenuRun run(testing::drawn());
  TweeningPuzzle* puzzle = nullptr;
  run.h.e().scenes().registerScene("puzzle_1", [&] {
    auto made = std::make_unique<TweeningPuzzle>(run.h.game());
    puzzle = made.get();
    return made;
  });
  run.at(700);
  run.swipe(-100);
  run.h.e().step();
  float x = -1;
  for (float probe = 0; probe < 240 && x < 0; probe += 2) {
    auto hits = run.h.e().input().hitTest({probe, 160});
    if (!hits.empty() && hits.front() == run.picture(1)) x = probe;
  }
  ASSERT_GE(x, 0);
  run.tap({x, 160});
  run.at(run.since() + 300);
  run.tap({240, 160});
  EXPECT_EQ(run.sounds("squeeze-toy-1.wav"), 2u);
  run.at(run.since() + 1400);
  ASSERT_TRUE(puzzle);
  EXPECT_EQ(run.h.e().scenes().current(), "puzzle_1");
  EXPECT_TRUE(puzzle->tween.pending());
  EXPECT_EQ(run.h.game().transitionStash.count("arrival"), 1u);
}

TEST(Launch, SlotElevenRebuildsTheMenuAtSlotOneAndKeepsTheRecord) {
  MenuRun run;
  auto& scenes = run.h.e().scenes();
  scenes.levelVar = 3;
  scenes.rotvalue = false;
  scenes.piecenum = 16;
  run.at(700);
  for (int slot = 2; slot <= 11; ++slot) {
    run.swipe(-60);
    run.at(run.since() + 450);
  }
  ASSERT_EQ(run.centredSlot(), 11);
  auto oldEleven = run.picture(11);
  run.tap({240, 160});
  run.at(run.since() + 720);
  EXPECT_TRUE(run.h.game().timerStash.count("startthething2"));
  run.at(run.since() + 300);
  EXPECT_EQ(scenes.current(), "slidemenu");
  EXPECT_EQ(run.h.count(&engine::events::Scene::name, "slidemenu"), 2u);
  EXPECT_TRUE(oldEleven->removed());
  EXPECT_EQ(run.centredSlot(), 1);
  EXPECT_EQ(run.picture(11)->x, 740);
  EXPECT_TRUE(run.arrivals.empty());
  EXPECT_EQ(scenes.levelVar, 3);
  EXPECT_EQ(scenes.piecenum, 16);
  EXPECT_EQ(scenes.rotvalue, false);
}

TEST(Launch, BackFromANinePiecePuzzleWithoutRotationTheMenuShowsBoth) {
  MenuRun run;
  run.at(kAllArmed);
  run.tap(MenuRun::kPieceButton);
  run.tap(MenuRun::kRotationButton);
  run.swipe(-60);
  run.at(run.since() + 450);
  run.tap({240, 160});
  run.at(run.since() + 1700);
  ASSERT_EQ(run.arrivals["puzzle_2"].size(), 1u);

  // The puzzle's way back: through the bounce scene.
  run.h.e().scenes().gotoScene("slidemenu_dummy", engine::Effect::CrossFade, 200);
  ASSERT_TRUE(run.h.runUntilScene("slidemenu"));
  run.t0 = run.h.e().now();
  EXPECT_EQ(run.centredSlot(), 1);
  run.at(1300);
  EXPECT_FALSE(run.h.image("piecerotbutton.png")->getBool("on"));
  run.at(2410);
  EXPECT_EQ(run.shownPieceButton(), 2);
  EXPECT_TRUE(run.h.image("piecebutton2.png")->hasTouchHandler());
  EXPECT_TRUE(run.h.game().transitionStash.count("showpiecenumbutton2"));
  run.tap(MenuRun::kPieceButton);
  EXPECT_EQ(run.h.e().scenes().piecenum, 16);
}

}  // namespace
}  // namespace tilly
