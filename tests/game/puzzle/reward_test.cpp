// The reward after solving: its timeline, the balloons, and leaving in the middle of it.
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/core/game_time.hpp"
#include "engine/display/object.hpp"
#include "engine/display/sprite.hpp"
#include "engine/display/stage.hpp"
#include "engine/physics/world.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"

namespace tilly::testing {
namespace {

// A balloon that has burst must stay in this list: waitForBalloon takes balloon n from index n -
// 1, and the timeline counts arrivals by the list growing.
std::vector<engine::ObjectRef> balloons(PuzzleRun& run) {
  return run.h.find(
      [](const engine::DisplayObject& o) { return o.kind() == engine::Kind::Sprite; });
}
// rfind(prefix, 0) can match at position 0 only, so it tests how the file name begins. The kind is
// checked first because the cast is valid for an Image alone.
size_t stars(PuzzleRun& run) {
  return run.h
      .find([](const engine::DisplayObject& o) {
        return o.kind() == engine::Kind::Image &&
               static_cast<const engine::Image&>(o).file().rfind("star", 0) == 0;
      })
      .size();
}
size_t cheers(PuzzleRun& run) {
  size_t n = 0;
  for (const auto& file : run.h.sounds()) n += file.rfind("kids0", 0) == 0;
  return n;
}
size_t pops(PuzzleRun& run) {
  return run.h.count(&engine::events::Sound::file, "pop1.wav") +
         run.h.count(&engine::events::Sound::file, "pop2.wav");
}

struct TimelineCase {
  int variant;
  int bursts;
};

class Timeline : public ::testing::TestWithParam<TimelineCase> {};

// Steps the game frame by frame and notes the time since solving at which the star and balloon
// counts grow, then checks those times against the schedule. Nothing is tapped, so no balloon adds
// stars of its own to the bursts over the picture.
TEST_P(Timeline, BurstsBalloonsCheerAndTheLeaveComeOnTime) {
  const auto c = GetParam();
  PuzzleRun run({.variant = c.variant});
  run.land();
  const engine::Ms t0 = run.solve();
  ASSERT_FALSE(run.piece(1)->hasTouchHandler()) << "solved";

  std::vector<engine::Ms> balloonTimes, burstTimes;
  size_t seenBalloons = 0, seenStars = 0;
  engine::Ms leaveStarted = -1;
  while (engine::before(run.h.e().now(), t0 + 23800)) {
    run.h.e().step();
    const engine::Ms t = run.h.e().now() - t0;
    // A leave removes the balloons, so counting stops here, and just the first such frame is kept
    // as the start of the leave.
    if (run.h.e().scenes().current() != run.sceneName() || run.h.e().scenes().changing()) {
      if (leaveStarted < 0) leaveStarted = t;
      continue;
    }
    const size_t b = balloons(run).size(), s = stars(run);
    for (; seenBalloons < b; ++seenBalloons) balloonTimes.push_back(t);
    if (s > seenStars) {
      EXPECT_EQ(s - seenStars, 10u) << "ten stars a burst";
      burstTimes.push_back(t);
      seenStars = s;
    }
  }

  ASSERT_EQ(burstTimes.size(), static_cast<size_t>(c.bursts));
  for (size_t i = 0; i < burstTimes.size(); ++i) {
    // Bursts are due every 500 ms, the first at 500 and the tenth at 5000. An event shows in the
    // first frame at or after its time, hence 17 ms, one frame at 60 a second, as slack; 0.01
    // absorbs rounding.
    EXPECT_GE(burstTimes[i], 500.0 * static_cast<double>(i + 1) - 0.01);
    EXPECT_LT(burstTimes[i], 500.0 * static_cast<double>(i + 1) + 17);
  }
  ASSERT_EQ(balloonTimes.size(), 20u);
  for (size_t i = 0; i < balloonTimes.size(); ++i) {
    // Balloons follow every 600 ms from 4600, so the twentieth comes at 16000.
    EXPECT_GE(balloonTimes[i], 4000 + 600.0 * static_cast<double>(i + 1) - 0.01)
        << "balloon " << i + 1;
    EXPECT_LT(balloonTimes[i], 4000 + 600.0 * static_cast<double>(i + 1) + 17)
        << "balloon " << i + 1;
  }
  EXPECT_GE(leaveStarted, 23500 - 0.01);
  EXPECT_LT(leaveStarted, 23500 + 34);
  EXPECT_EQ(cheers(run), 1u);
  ASSERT_TRUE(run.h.runUntilScene("slidemenu", 2000));
  const auto scenes = run.h.events<engine::events::Scene>();
  ASSERT_GE(scenes.size(), 3u);
  // The menu is the last scene entered and the one before it must be the dummy, which the start at
  // 23500 ms plus the fade puts at 23700.
  const auto& dummy = scenes[scenes.size() - 2];
  EXPECT_EQ(dummy.name, "slidemenu_dummy");
  EXPECT_GE(dummy.t - t0, 23700 - 0.01) << "a cross-fade of 200 ms";
  EXPECT_LT(dummy.t - t0, 23700 + 34);
}

INSTANTIATE_TEST_SUITE_P(Reward, Timeline,
                         ::testing::Values(TimelineCase{1, 10}, TimelineCase{3, 9}),
                         [](const auto& info) {
                           return "puzzle_" + std::to_string(info.param.variant);
                         });

// Runs the reward until balloon n (1-based) has been up for `after` ms.
engine::ObjectRef waitForBalloon(PuzzleRun& run, engine::Ms t0, int n, engine::Ms after) {
  // Balloon n is due at 4000 + 600 n: n = 1 with 300 ms more gives 4900. When that time is already
  // past, nothing is advanced and the balloon is merely looked up; null comes back when fewer than
  // n exist.
  const engine::Ms at = t0 + 4000 + 600.0 * n + after;
  if (engine::before(run.h.e().now(), at)) run.h.advance(at - run.h.e().now());
  auto all = balloons(run);
  return static_cast<int>(all.size()) >= n ? all[static_cast<size_t>(n - 1)] : nullptr;
}

class FromBelow : public ::testing::TestWithParam<int> {};

// Pieces start just above the visible screen and balloons just below it, however tall it is.
TEST_P(FromBelow, PiecesAndBalloonsStartOffTheVisibleScreen) {
  PuzzleRun run({.screenHeight = GetParam()});
  const float top = run.h.e().stage().screenOriginY();
  // At 960 pixels wide a stage unit is 2 pixels, and the extra height is split between top and
  // bottom, hence the 4: a height of 760 gives -30, and the pieces wait at -194.
  EXPECT_EQ(top, -(GetParam() - 640) / 4.0f);
  for (const auto& p : run.pieces()) EXPECT_EQ(p->y, top - 164);
  run.land();
  const engine::Ms t0 = run.solve();
  // Stops 20 ms short of the first balloon, then steps singly, so that the balloon is seen in the
  // very frame it appears, before it has climbed further.
  run.h.advance(4600 - 20 - (run.h.e().now() - t0));
  for (int f = 0; f < 3 && balloons(run).empty(); ++f) run.h.e().step();
  auto all = balloons(run);
  ASSERT_EQ(all.size(), 1u);
  auto b = all.front();
  // Put at 320 + 84 - top; the step of its own frame has lifted it by speed / 60 already.
  EXPECT_LT(b->y, 404 - top - 50.0f / 60 + 0.01f);
  // The limits stand for speeds of 50 and 140 units a second: with top = -30 the start is 434, and
  // one step leaves y between about 431.7 and 433.2.
  EXPECT_GT(b->y, 404 - top - 140.0f / 60 - 0.01f);
  EXPECT_GE(b->x, 25 - 0.34f);
  EXPECT_LE(b->x, 455 + 0.34f);
  run.h.advance(260);
  EXPECT_EQ(b->alpha, 1);
  const float s = b->xScale;
  EXPECT_TRUE(s == 0.5f || s == 0.7f || (s >= 0.5f && s <= 0.8f)) << s;
  EXPECT_TRUE(static_cast<engine::Sprite&>(*b).isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Reward, FromBelow, ::testing::Values(640, 760), [](const auto& info) {
  return "screen_960x" + std::to_string(info.param);
});

TEST(Reward, ABalloonBurstsOnlyOnce) {
  PuzzleRun run;
  run.land();
  const engine::Ms t0 = run.solve();
  auto first = waitForBalloon(run, t0, 1, 300);
  ASSERT_NE(first, nullptr);
  auto& sprite = static_cast<engine::Sprite&>(*first);
  // The name is that of the burst sequence, such as balloon1_burst; its first eight characters are
  // the balloon with its one-digit colour, which gives balloon1_fly.
  EXPECT_EQ(sprite.sequence(), first->getString("name").substr(0, 8) + "_fly");
  EXPECT_TRUE(sprite.isPlaying());
  const auto c = first->contentCentre();
  run.h.tap(c.x, c.y);
  EXPECT_EQ(sprite.sequence(), first->getString("name"));
  EXPECT_EQ(pops(run), 1u);
  run.h.advance(100);
  // Read anew before each tap, because the balloon may have moved since.
  const auto c2 = first->contentCentre();
  run.h.tap(c2.x, c2.y);  // while bursting
  EXPECT_EQ(pops(run), 1u);
  run.h.advance(200);
  EXPECT_FALSE(first->isVisible);
  const auto c3 = first->contentCentre();
  run.h.tap(c3.x, c3.y);  // once gone
  EXPECT_EQ(pops(run), 1u);
}

TEST(Reward, OnlyColourOneThrowsStars) {
  PuzzleRun run;
  run.land();
  const engine::Ms t0 = run.solve();
  run.h.advance(5200 - (run.h.e().now() - t0));  // the bursts over the picture are done
  int colourOne = 0, others = 0;
  for (int n = 1; n <= 20; ++n) {
    auto b = waitForBalloon(run, t0, n, 300);
    ASSERT_NE(b, nullptr);
    const size_t before = stars(run), popsBefore = pops(run);
    const auto c = b->contentCentre();
    run.h.tap(c.x, c.y);
    // Without this, a tap that missed would also leave the star count unchanged and pass for
    // another colour.
    ASSERT_EQ(pops(run), popsBefore + 1) << "balloon " << n;
    const bool one = b->getString("name") == "balloon1_burst";
    (one ? colourOne : others)++;
    EXPECT_EQ(stars(run) - before, one ? 8u : 0u) << b->getString("name");
  }
  // Both kinds must have turned up among the twenty, or one half of the rule went untested.
  EXPECT_GT(colourOne, 0);
  EXPECT_GT(others, 0);
}

std::vector<engine::ObjectRef> starObjects(PuzzleRun& run) {
  return run.h.find([](const engine::DisplayObject& o) {
    return o.kind() == engine::Kind::Image &&
           static_cast<const engine::Image&>(o).file().rfind("star", 0) == 0;
  });
}

TEST(Reward, StarsFloatUpForAMomentAndThenFall) {
  PuzzleRun run;
  run.land();
  const engine::Ms t0 = run.solve();
  auto& physics = run.h.e().physics();
  // The last of the ten bursts, at 5000 ms: nothing resets the gravity after it.
  run.h.advance(4900 - (run.h.e().now() - t0));
  for (int f = 0; f < 30 && stars(run) < 100; ++f) run.h.e().step();
  auto all = starObjects(run);
  ASSERT_EQ(all.size(), 100u);
  // The list runs from oldest to newest, so the ten stars of the last burst are at its end.
  const std::vector<engine::ObjectRef> burst(all.end() - 10, all.end());
  EXPECT_FLOAT_EQ(physics.gravity().y, -5);
  std::vector<float> y0, v0, v5;
  for (const auto& s : burst) {
    y0.push_back(s->y);
    v0.push_back(physics.linearVelocity(*s).y);
  }
  // Five frames stay within the first gravity step of six, so the pull is still -5, upwards since
  // y grows downwards. The 550 ms after them bring the total to about 38 frames, past the 30 that
  // the five changes to 15 need.
  for (int f = 0; f < 5; ++f) run.h.e().step();
  for (const auto& s : burst) v5.push_back(physics.linearVelocity(*s).y);
  run.h.advance(550);
  EXPECT_FLOAT_EQ(physics.gravity().y, 15) << "-5, -1, 3, 7, 11, 15, a step every 6 frames";
  run.h.advance(1000);
  for (size_t i = 0; i < burst.size(); ++i) {
    EXPECT_LT(v5[i], v0[i]) << "star " << i << " is first pulled up";
    EXPECT_GT(burst[i]->y, y0[i]) << "star " << i << " has fallen below where it was thrown";
  }
}

TEST(Reward, LeavingBySliderDuringTheRewardCancelsWhatIsPending) {
  PuzzleRun run;
  run.land();
  const engine::Ms t0 = run.solve();
  run.h.advance(4700 - (run.h.e().now() - t0));  // nine bursts and the first balloon are out
  ASSERT_EQ(balloons(run).size(), 1u);
  const size_t cheered = cheers(run);
  run.pullKnobTo(200);
  EXPECT_TRUE(balloons(run).empty()) << "the leave removes every balloon";
  ASSERT_TRUE(run.h.runUntilScene("slidemenu", 2000));
  // The slider's leave passes through slidemenu_dummy as well, so the record is emptied first;
  // 20000 ms more then run past 23500, when the reward's own leave was due.
  run.h.clearEvents();
  run.h.advance(20000);
  for (const auto& file : run.h.sounds()) {
    EXPECT_NE(file.rfind("kids0", 0), 0u) << "no cheer after leaving";
    EXPECT_NE(file.rfind("pop", 0), 0u);
  }
  EXPECT_EQ(run.h.count(&engine::events::Scene::name, "slidemenu_dummy"), 0u)
      << "the final leave was cancelled";
  EXPECT_EQ(cheered, 1u);
}

// A landing that starts nothing, so whatever is left pending after a leave is the puzzle's.
class QuietLanding : public engine::Scene {};

struct LeaveCase {
  const char* when;
  bool solve;
  engine::Ms waitAfterSolve;  // then the slider; < 0: wait for the reward's own leave
};

class NothingRemains : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(NothingRemains, AfterLeaving) {
  const auto c = GetParam();
  PuzzleRun run({.variant = 2});
  // Takes over the name of the scene that both the slider's leave and the reward's own pass
  // through, so the run ends there and does not go on to the menu.
  run.h.e().scenes().registerScene("slidemenu_dummy",
                                   [] { return std::make_unique<QuietLanding>(); });
  run.land();
  run.h.tap(40, 284);  // the hint shown
  run.h.advance(100);
  if (c.solve) {
    const engine::Ms t0 = run.solve();
    if (c.waitAfterSolve >= 0) run.h.advance(c.waitAfterSolve - (run.h.e().now() - t0));
  }
  // Three cases leave by the slider; at_the_end, with -1, waits for the reward's own leave, which
  // starts at 23500 ms and so falls within the 30000 ms limit below.
  if (!c.solve || c.waitAfterSolve >= 0) run.pullKnobTo(200);
  ASSERT_TRUE(run.h.runUntilScene("slidemenu_dummy", 30000));
  run.h.advance(100);
  const auto p = run.h.e().pending();
  EXPECT_EQ(p.timers, 0u) << c.when;
  EXPECT_EQ(p.tweens, 0u) << c.when;
  EXPECT_EQ(p.frameCalls, 0u) << c.when;
  EXPECT_EQ(p.bodies, 0u) << c.when;
  EXPECT_EQ(p.listeners, 0u) << c.when;
  EXPECT_EQ(run.h.e().audio().playing(), 0u) << c.when;
  EXPECT_EQ(run.h.e().audio().loaded(), 0u) << c.when << ": every sound released";
  EXPECT_FALSE(run.h.e().scenes().hasView(run.sceneName()));
  // A touch still held by an object of the scene must not outlive that scene.
  EXPECT_EQ(run.h.e().input().focus(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Reward, NothingRemains,
                         ::testing::Values(LeaveCase{"while_playing", false, 0},
                                           LeaveCase{"during_bursts", true, 1200},
                                           LeaveCase{"during_balloons", true, 9000},
                                           LeaveCase{"at_the_end", true, -1}),
                         [](const auto& info) { return std::string(info.param.when); });

}  // namespace
}  // namespace tilly::testing
