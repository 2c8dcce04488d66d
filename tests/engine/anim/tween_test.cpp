/*
 * Runs tweens on a real engine and display object, stepping virtual time and reading the object's
 * fields back. A tween is described by a spec of time, delay, easing, target values and
 * completion, handed over with to(), and then moved along as the engine advances. The tests fix
 * when start values are read, when completion runs, and what cancelling or removing the target
 * does. The last one also changes the screen size under a pinned object while its tween is waiting
 * or running.
 */
#include "engine/anim/tween.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"

namespace engine {
namespace {

struct TweenTest : ::testing::Test {
  Engine e{Backend{}, EngineOptions{}};
  std::shared_ptr<Rect> r = e.display().newRect(nullptr, 0, 0, 10, 10);
};

TEST_F(TweenTest, LinearProgressAndExactEnd) {
  int done = 0;
  uint64_t doneFrame = 0;
  e.tweens().to(r, {.time = 600, .x = 60.0f, .onComplete = [&] {
                      ++done;
                      doneFrame = e.frameNumber();
                    }});
  // Half of 600 ms, so x is half of 60. The end comes on frame 36.
  e.advance(300);  // frame 18
  EXPECT_NEAR(r->x, 30, 1e-4);
  e.advance(300);
  // Compared exactly, not nearly: the last update must leave the target value itself, without
  // rounding left over from the interpolation.
  EXPECT_EQ(r->x, 60);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(doneFrame, 36u);
  e.advance(300);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(e.tweens().pending(), 0u);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
  e.tweens().to(r, {.time = 100, .delay = 100, .alpha = 0.0f});
  e.advance(50);
  EXPECT_EQ(r->alpha, 1);
  r->alpha = 0.5f;  // changed during the delay: the tween starts from here
  // The delay ends at 100 ms, where alpha is 0.5, so half way to 0 is 0.25. A start value read
  // when the tween was made would be 1 and give 0.5 here.
  e.advance(100);   // 150 ms: half way
  EXPECT_NEAR(r->alpha, 0.25f, 1e-4);
  e.advance(100);
  EXPECT_EQ(r->alpha, 0);
}

TEST_F(TweenTest, EasedValues) {
  e.tweens().to(r, {.time = 1000, .ease = Ease::OutCubic, .xScale = 2.0f, .rotation = 90.0f});
  e.advance(500);
  // OutCubic at half time is 1 - 0.5^3 = 0.875. xScale goes from 1 to 2 and so reads 1.875;
  // rotation goes from 0 to 90 and reads 78.75.
  EXPECT_NEAR(r->xScale, 1 + 0.875f, 1e-4);
  EXPECT_NEAR(r->rotation, 90 * 0.875f, 1e-3);
  EXPECT_EQ(r->yScale, 1);  // not named: untouched
}

TEST_F(TweenTest, RemovedTargetEndsQuietly) {
  int done = 0;
  Handle h = e.tweens().to(r, {.time = 100, .x = 50.0f, .onComplete = [&] { ++done; }});
  e.step();
  r->removeSelf();
  // Checked before any further step: removing the object drops its tween at once, not on the next
  // update.
  EXPECT_EQ(e.tweens().pending(), 0u);
  e.advance(500);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(h.pending());
}

TEST_F(TweenTest, CancelledTweenStopsWhereItIs) {
  int done = 0;
  Handle h = e.tweens().to(r, {.time = 100, .y = 100.0f, .onComplete = [&] { ++done; }});
  e.advance(50);
  // Three of the six frames have run, so y is part of the way. Cancelling must neither jump to the
  // end nor go back to the start.
  const float y = r->y;
  h.cancel();
  h.cancel();
  e.advance(200);
  EXPECT_EQ(r->y, y);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, ZeroTimeCompletesOnFirstUpdate) {
  int done = 0;
  e.tweens().to(r, {.time = 0, .x = 7.0f, .onComplete = [&] { ++done; }});
  // With no duration there is no fraction to work out, so the first update must set the end value
  // and complete.
  e.step();
  EXPECT_EQ(r->x, 7);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, LaterTweenWinsWhenBothTouchAField) {
  e.tweens().to(r, {.time = 100, .x = 100.0f});
  e.tweens().to(r, {.time = 100, .x = -100.0f});
  // Both tweens write x on the same frames, so the result depends on the order of updates: the one
  // made later has the last word.
  e.advance(100);
  EXPECT_EQ(r->x, -100);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
  e.tweens().to(r, {.time = 100, .x = 10.0f, .onComplete = [&] {
                      e.tweens().to(r, {.time = 100, .x = 20.0f});
                    }});
  // The first tween ends on frame 6 and the second needs 6 more, so 200 ms is just enough only if
  // the second counts from the frame that made it.
  e.advance(200);
  EXPECT_EQ(r->x, 20);
}

TEST_F(TweenTest, CancelAllInsideACompletionIsSafe) {
  int second = 0;
  // This runs while the engine is working through its tweens, on frame 3, when the second tween is
  // only half done. The list must bear being emptied at that point.
  e.tweens().to(r, {.time = 50, .x = 1.0f, .onComplete = [&] { e.tweens().cancelAll(); }});
  e.tweens().to(r, {.time = 100, .y = 1.0f, .onComplete = [&] { ++second; }});
  e.advance(300);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(e.tweens().pending(), 0u);
}

// A tween carrying a pinned object to a place by the screen's edge, with the screen resized
// on the way (or before the tween's delay is over): it ends where the same tween started at
// the new size ends. What is tweened off the pinned axes, or to the middle, stays put.
TEST_F(TweenTest, APinnedObjectEndsByTheEdgeItIsPinnedToWhenTheScreenChangesOnTheWay) {
  using Edge = Stage::Edge;
  // The case functions read the screen through this reference whenever they are called, so the
  // same function gives the end for the old size and later for the new one.
  const Stage& st = e.stage();
  struct Case {
    const char* what;
    Edge x, y;
    int width, height;  // the screen it is resized to
    Ms delay, resizeAt;
    std::function<float()> endX, endY;  // the ends, worked out from the screen at the time
  };
  // A null function means that axis is not tweened. The far edge lies at the content width less
  // the origin, which is negative when the screen shows more than the content: an origin of -100
  // puts the right-hand end at 480 + 100 - 30 = 550.
  const Case cases[] = {
      {"to the right edge, wider", Edge::Far, Edge::None, 2520, 1080, 0, 150,
       [&] { return st.contentWidth() - st.screenOriginX() - 30; }, nullptr},
      {"to the left edge, wider", Edge::Near, Edge::None, 2520, 1080, 0, 150,
       [&] { return st.screenOriginX() + 30; }, nullptr},
      {"to the top, portrait", Edge::None, Edge::Near, 600, 1200, 0, 300, nullptr,
       [&] { return st.screenOriginY() + 20; }},
      {"to a corner, during the delay", Edge::Far, Edge::Far, 1024, 768, 200, 100,
       [&] { return st.contentWidth() - st.screenOriginX() - 30; },
       [&] { return st.contentHeight() - st.screenOriginY() - 20; }},
      {"to the middle", Edge::None, Edge::None, 2520, 1080, 0, 150, [] { return 240.0f; },
       [] { return 160.0f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left its own size behind, so each one starts again from 960 x 640.
    e.stage().setScreen(960, 640);
    auto o = e.display().newRect(nullptr, 100, 100, 10, 10);
    o->alpha = 0;
    e.stage().pin(o, c.x, c.y);
    TweenSpec spec{.time = 400, .delay = c.delay, .ease = Ease::OutExpo, .alpha = 1};
    // The ends go into the spec as plain numbers for the old screen; the checks below call the
    // same functions after the resize.
    if (c.endX) spec.x = c.endX();
    if (c.endY) spec.y = c.endY();
    e.tweens().to(o, spec);
    e.advance(c.resizeAt);
    e.stage().setScreen(c.width, c.height);
    // Counted from the resize, this outlasts what is left of the delay and the 400 ms tween in
    // every case.
    e.advance(c.delay + 450);
    if (c.endX) {
      EXPECT_NEAR(o->x, c.endX(), 1e-3);
    }
    if (c.endY) {
      EXPECT_NEAR(o->y, c.endY(), 1e-3);
    }
    EXPECT_EQ(o->alpha, 1);
    o->removeSelf();
  }
}

}  // namespace
}  // namespace engine
