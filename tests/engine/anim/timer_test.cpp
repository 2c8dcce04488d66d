// Engine timers (ms) and frame-counted calls, on a fresh engine with no backend.
#include "engine/anim/timer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/engine.hpp"

namespace engine {
namespace {

// Google Test builds a fresh fixture for each test, so the frame number starts at 0 and no timer
// carries over from one test to another.
struct TimerTest : ::testing::Test {
  Engine e{Backend{}, EngineOptions{}};
  std::vector<uint64_t> frames;  // frames on which the callback ran
  std::function<void()> mark() {
    return [this] { frames.push_back(e.frameNumber()); };
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) e.step();
  }
};

// At 60 frames a second, 1000 ms is 60 frames and the further 7600 ms is 456, which gives 516
// frames and exactly 8600 ms again. The clock must not drift from the frame count over a long run.
TEST_F(TimerTest, ClockIsFramesOfSixtiethSeconds) {
  EXPECT_EQ(e.now(), 0);
  e.advance(1000);
  EXPECT_EQ(e.frameNumber(), 60u);
  EXPECT_DOUBLE_EQ(e.now(), 1000.0);
  e.advance(8600 - 1000);
  EXPECT_EQ(e.frameNumber(), 516u);
  EXPECT_DOUBLE_EQ(e.now(), 8600.0);
}

// Frame k stands at k * 1000/60 ms. Frame 1 is at 16.67, so 16 is due there but 17 waits for frame
// 2; 100 falls exactly on frame 6, and 1001 just misses frame 60. A delay of 0 still needs one
// step.
TEST_F(TimerTest, FiresOnFirstFrameAtOrAfterDue) {
  struct Case {
    Ms delay;
    uint64_t frame;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{16, 1}, Case{17, 2}, Case{100, 6},
                       Case{1000, 60}, Case{1001, 61}}) {
    Engine eng{Backend{}, EngineOptions{}};
    uint64_t fired = 0;
    eng.timers().after(c.delay, [&] { fired = eng.frameNumber(); });
    // Frames count from 1, so 0 can mean "not fired yet". The limit of 100 ends the loop even if
    // the timer never fires.
    for (int i = 0; i < 100 && !fired; ++i) eng.step();
    EXPECT_EQ(fired, c.frame) << "delay " << c.delay;
  }
}

TEST_F(TimerTest, RepeatingTimerKeepsItsRhythmAndCount) {
  std::vector<int> counts;
  e.timers().afterCounted(
      100,
      [&](int n) {
        counts.push_back(n);
        frames.push_back(e.frameNumber());
      },
      3);
  // 100 ms is 6 frames, so the three runs are over by frame 18. The other 42 frames show that no
  // fourth run follows and that the spent timer has left the pending count.
  run(60);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(frames, (std::vector<uint64_t>{6, 12, 18}));
  EXPECT_EQ(e.timers().pending(), 0u);
}

TEST_F(TimerTest, ZeroIterationsRunsForEverUntilCancelled) {
  int n = 0;
  Handle h = e.timers().after(
      50, [&] { ++n; }, 0);
  e.advance(1000);
  // 50 ms is 3 frames, so 60 frames hold exactly 20 runs, the last on frame 60 itself.
  EXPECT_EQ(n, 20);
  EXPECT_TRUE(h.pending());
  h.cancel();
  e.advance(1000);
  EXPECT_EQ(n, 20);
  EXPECT_FALSE(h.pending());
}

TEST_F(TimerTest, CancelOfAbsentFinishedOrCancelledHandleDoesNothing) {
  Handle absent;
  absent.cancel();
  EXPECT_FALSE(absent.pending());
  int n = 0;
  Handle done = e.timers().after(10, [&] { ++n; });
  e.advance(100);
  EXPECT_EQ(n, 1);
  done.cancel();
  done.cancel();
  Handle other = e.timers().after(10, [&] { ++n; });
  other.cancel();
  other.cancel();
  e.advance(100);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(e.timers().pending(), 0u);
}

TEST_F(TimerTest, TimerMadeInsideATimerWaitsForTheNextFrame) {
  // The inner timer is already due when it is made on frame 1, yet it must wait for frame 2.
  // Otherwise a callback that keeps making zero-delay timers could hold up a frame without end.
  e.timers().after(0, [&] { e.timers().after(0, mark()); });
  run(3);
  EXPECT_EQ(frames, (std::vector<uint64_t>{2}));
}

TEST_F(TimerTest, CallbackCanCancelItself) {
  int n = 0;
  // The handle is declared first because the callback captures it by reference. It is filled in
  // before the first run, since after() does not call back at once.
  Handle h;
  h = e.timers().after(
      10,
      [&] {
        if (++n == 2) h.cancel();
      },
      0);
  e.advance(500);
  EXPECT_EQ(n, 2);
}

TEST(FrameCallTest, DelayIsCountedInFrames) {
  // 0.25 * 60 is exactly 15 and must not be rounded up to 16, while 0.01 * 60 = 0.6 becomes 1.
  EXPECT_EQ(FrameCalls::framesFor(0.25), 15u);
  EXPECT_EQ(FrameCalls::framesFor(1.0), 60u);
  EXPECT_EQ(FrameCalls::framesFor(0.01), 1u);
  EXPECT_EQ(FrameCalls::framesFor(0.5 / 60), 1u);
  EXPECT_EQ(FrameCalls::framesFor(1.5 / 60), 2u);
  // A part of a frame, however small, waits for the next whole one.
  EXPECT_EQ(FrameCalls::framesFor(0.2 / 60), 1u);
  EXPECT_EQ(FrameCalls::framesFor(1.2 / 60), 2u);
  EXPECT_EQ(FrameCalls::framesFor(59.1 / 60), 60u);
}

TEST_F(TimerTest, QuarterSecondFrameCallFiresOnFrame15) {
  e.frameCalls().after(0.25, mark());
  run(30);
  EXPECT_EQ(frames, (std::vector<uint64_t>{15}));
}

TEST_F(TimerTest, FrameCallMadeDuringAFrameCountsFromThatFrame) {
  e.timers().after(700, [&] { e.frameCalls().after(0.25, mark()); });  // timer fires on frame 42
  // 700 ms is frame 42, and the call's 15 frames count from there: 42 + 15 = 57.
  run(80);
  EXPECT_EQ(frames, (std::vector<uint64_t>{57}));
}

TEST_F(TimerTest, FrameCallRepeats) {
  e.frameCalls().after(0.1, mark(), 3);  // 6 frames
  run(40);
  EXPECT_EQ(frames, (std::vector<uint64_t>{6, 12, 18}));
  frames.clear();
  Handle h = e.frameCalls().after(0.05, mark(), 0);  // 3 frames, for ever
  run(9);
  EXPECT_EQ(frames.size(), 3u);
  EXPECT_TRUE(h.pending());
  h.cancel();
  run(9);
  EXPECT_EQ(frames.size(), 3u);
}

TEST_F(TimerTest, FrameCallCancelAllLeavesEngineTimersAlone) {
  int timer = 0, call = 0;
  e.timers().after(100, [&] { ++timer; });
  e.frameCalls().after(0.1, [&] { ++call; });
  e.frameCalls().after(
      0.2, [&] { ++call; }, 0);
  // Both calls would have run within the 60 frames that follow, the first on frame 6 and the
  // endless one from frame 12, so a count of 0 proves they were cancelled.
  e.frameCalls().cancelAll();
  EXPECT_EQ(e.frameCalls().pending(), 0u);
  EXPECT_EQ(e.timers().pending(), 1u);
  e.advance(1000);
  EXPECT_EQ(timer, 1);
  EXPECT_EQ(call, 0);
}

TEST_F(TimerTest, PendingCounts) {
  e.timers().after(100, [] {});
  e.frameCalls().after(1, [] {});
  e.onEnterFrame([] {});
  auto p = e.pending();
  EXPECT_EQ(p.timers, 1u);
  EXPECT_EQ(p.frameCalls, 1u);
  EXPECT_EQ(p.listeners, 1u);
}

}  // namespace
}  // namespace engine
