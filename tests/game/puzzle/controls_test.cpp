// The exit slider and the hint button.
#include <gtest/gtest.h>

#include "tests/game/puzzle/puzzle_fixture.hpp"
#include "engine/scene/scene_manager.hpp"

namespace tilly::testing {
namespace {

// Drives the exit knob and the hint button by touch and checks where the knob, the overlay and the
// finished picture end up. Pulling the knob's left edge to 200 leaves the scene during the move,
// while 201 still slides home to 402 on release. pullKnobTo turns a wished knob position into a
// finger position and leaves the finger down, so a test that needs the release sends Phase::Ended
// itself.
constexpr float kKnobGrabX = 434, kKnobGrabY = 300;  // the knob's middle at home (402 + 32)
constexpr float kGrab = kKnobGrabX - 402;            // finger x minus knob x

size_t clicks(PuzzleRun& run) {
  return run.h.count(&engine::events::Sound::file, "clicksound.wav");
}

// Grabs the knob in its middle and pulls it so that its left edge ends at knobX; no release.
void pullKnobTo(PuzzleRun& run, float knobX) {
  // The grip keeps the finger 434 - 402 = 32 units right of the knob's left edge, so knobX 201
  // means a finger at 233.
  run.h.drag(kKnobGrabX, kKnobGrabY, knobX + kGrab, kKnobGrabY, 6, false);
}

TEST(Slider, PulledTo201AndReleasedSlidesHomeAndChangesNothing) {
  PuzzleRun run;
  run.land();
  auto knob = run.byFile("slider.png");
  auto overlay = run.byFile("overlay.png");
  pullKnobTo(run, 201);
  EXPECT_EQ(knob->x, 201);
  EXPECT_EQ(knob->y, 284) << "the knob moves only sideways";
  run.h.advance(200);
  EXPECT_EQ(overlay->alpha, 1) << "the overlay covers the puzzle while the knob is held";
  run.h.touch(Phase::Ended, 201 + kGrab, kKnobGrabY);
  run.h.advance(100);
  EXPECT_GT(knob->x, 201);
  EXPECT_LT(knob->x, 402);
  run.h.advance(150);
  EXPECT_EQ(knob->x, 402);
  EXPECT_EQ(overlay->alpha, 0);
  EXPECT_EQ(run.h.e().scenes().current(), run.sceneName());
  EXPECT_FALSE(run.h.e().scenes().changing());
  EXPECT_TRUE(run.piece(1)->hasTouchHandler());
  EXPECT_TRUE(knob->hasTouchHandler());
  // Still able to leave afterwards.
  pullKnobTo(run, 200);
  run.h.advance(20);
  EXPECT_TRUE(run.h.e().scenes().changing() || run.h.e().scenes().current() != run.sceneName());
}

TEST(Slider, AtTwoHundredLeavesAtOnceWithoutWaitingForTheRelease) {
  PuzzleRun run;
  run.land();
  pullKnobTo(run, 200);
  const engine::Ms leftAt = run.h.e().now();
  EXPECT_FALSE(run.byFile("slider.png")->hasTouchHandler());
  EXPECT_FALSE(run.byFile("difficultybutton.png")->hasTouchHandler());
  for (const auto& p : run.pieces()) EXPECT_FALSE(p->hasTouchHandler());
  // The finger is still down here, so the touch focus must be given up without waiting for a
  // release.
  EXPECT_EQ(run.h.e().input().focus(), nullptr);
  ASSERT_TRUE(run.h.runUntilScene("slidemenu", 3000));
  auto scenes = run.h.events<engine::events::Scene>();
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[scenes.size() - 2].name, "slidemenu_dummy");
  // The event before the last is the in-between scene; 34 ms allows it two frames of about 16.7
  // ms.
  EXPECT_LE(scenes[scenes.size() - 2].t - leftAt, 34) << "no fade on the way out";
}

TEST(Slider, FingerRightOfItsStartLeavesTheKnobWhereItIs) {
  PuzzleRun run;
  run.land();
  auto knob = run.byFile("slider.png");
  pullKnobTo(run, 300);
  run.h.touch(Phase::Moved, 300 + kGrab + 40, kKnobGrabY);
  EXPECT_EQ(knob->x, 340) << "back towards home is fine, up to where the finger started";
  // This finger is at 464, right of its start at 434; following it would put the knob at 432, past
  // home at 402.
  run.h.touch(Phase::Moved, kKnobGrabX + 30, kKnobGrabY);
  EXPECT_EQ(knob->x, 340);
  run.h.touch(Phase::Ended, kKnobGrabX + 30, kKnobGrabY);
}

TEST(Slider, KnobSlidingHomeIgnoresANewGrip) {
  PuzzleRun run;
  run.land();
  auto knob = run.byFile("slider.png");
  pullKnobTo(run, 250);
  run.h.touch(Phase::Ended, 250 + kGrab, kKnobGrabY);
  run.h.advance(50);
  const size_t before = clicks(run);
  const float x = knob->x;
  run.h.touch(Phase::Began, x + kGrab, kKnobGrabY);
  // Had the grip been taken, a finger at 150 would put the knob at 118 and leave the scene, so
  // staying shows that it was ignored.
  run.h.touch(Phase::Moved, 150, kKnobGrabY);
  EXPECT_EQ(clicks(run), before);
  EXPECT_FALSE(knob->getBool("isFocus"));
  run.h.touch(Phase::Ended, 150, kKnobGrabY);
  run.h.advance(300);
  EXPECT_EQ(knob->x, 402);
  EXPECT_EQ(run.h.e().scenes().current(), run.sceneName());
}

TEST(Controls, NeitherReactsBefore1200Ms) {
  PuzzleRun run;
  run.advanceTo(1150);
  auto knob = run.byFile("slider.png");
  auto goal = run.byFile("motive_3_goal.jpg");
  EXPECT_GT(knob->alpha, 0) << "fading in already";
  run.h.tap(40, 284);
  pullKnobTo(run, 150);
  run.h.touch(Phase::Ended, 150 + kGrab, kKnobGrabY);
  EXPECT_EQ(clicks(run), 0u);
  EXPECT_EQ(knob->x, 402);
  EXPECT_FALSE(goal->getBool("isActive"));
  EXPECT_EQ(run.h.e().scenes().current(), run.sceneName());
  run.advanceTo(1250);
  EXPECT_TRUE(knob->hasTouchHandler());
  EXPECT_TRUE(run.byFile("difficultybutton.png")->hasTouchHandler());
}

TEST(Hint, TogglesTheFinishedPictureUnderThePieces) {
  PuzzleRun run;
  run.land();
  auto goal = run.byFile("motive_3_goal.jpg");
  run.h.tap(40, 284);
  EXPECT_TRUE(goal->getBool("isActive"));
  EXPECT_EQ(clicks(run), 1u);
  run.h.advance(200);
  EXPECT_EQ(goal->alpha, 1);
  // The pulse: up to 1.1 by 190 ms, down towards 0.8 by 350, back to 1 by 490.
  auto hint = run.byFile("difficultybutton.png");
  EXPECT_GT(hint->xScale, 1.05f);
  // 200 + 130 = 330 ms into the pulse, close to its low of 0.8 at 350; the next wait reaches 530,
  // after its end at 490.
  run.h.advance(130);
  EXPECT_LT(hint->xScale, 0.85f);
  run.h.advance(200);
  EXPECT_EQ(hint->xScale, 1);
  // Under every piece: just above the background.
  const auto& kids = goal->parent()->children();
  EXPECT_EQ(kids[1], goal);

  run.h.tap(40, 284);
  EXPECT_TRUE(goal->getBool("isActive")) << "stays set until the fade-out ends";
  run.h.advance(50);
  // This press must neither restart nor reverse the fade-out: 200 ms later the picture is gone and
  // the flag is cleared.
  run.h.tap(40, 284);  // a second press during the fade-out
  run.h.advance(200);
  EXPECT_EQ(goal->alpha, 0);
  EXPECT_FALSE(goal->getBool("isActive"));
}

TEST(Hint, PressDuringTheFadeInFadesOut) {
  PuzzleRun run;
  run.land();
  auto goal = run.byFile("motive_3_goal.jpg");
  run.h.tap(40, 284);
  run.h.advance(50);
  // isActive is set at the first press, not at the end of the fade-in, so this press 50 ms later
  // already counts as switching off.
  run.h.tap(40, 284);
  run.h.advance(300);
  EXPECT_EQ(goal->alpha, 0);
  EXPECT_FALSE(goal->getBool("isActive"));
}

}  // namespace
}  // namespace tilly::testing
