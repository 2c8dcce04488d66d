#include "engine/core/game_time.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Over an hour of frames, moments a whole number of frames apart compare as the spans they
// are, though the plain difference of the doubles is short for some of them.
TEST(GameTime, FramesAWholeSpanApartCompareExactlyAtEveryFrame) {
  struct Span {
    Ms ms;
    uint64_t frames;
  };
  for (const Span s : {Span{50, 3}, Span{400, 24}, Span{1000, 60}, Span{2200, 132}}) {
    int plainShort = 0;
    for (uint64_t f = 0; f < 60 * 60 * 60; ++f) {
      const Ms t0 = frameTime(f), exact = frameTime(f + s.frames),
               early = frameTime(f + s.frames - 1);
      if (exact - t0 < s.ms) ++plainShort;
      ASSERT_FALSE(lessApart(t0, exact, s.ms)) << s.ms << " ms from frame " << f;
      ASSERT_TRUE(lessApart(t0, early, s.ms)) << s.ms << " ms from frame " << f;
      ASSERT_TRUE(reached(exact, t0 + s.ms)) << s.ms << " ms from frame " << f;
      ASSERT_FALSE(reached(early, t0 + s.ms)) << s.ms << " ms from frame " << f;
      ASSERT_TRUE(before(early, t0 + s.ms));
    }
    EXPECT_GT(plainShort, 0) << "the rounding these guard against happens for " << s.ms << " ms";
  }
  EXPECT_LT(frameTime(986) - frameTime(962), 400.0);
}

TEST(GameTime, StepsAndOrderTieTimesWithinTheTolerance) {
  // A sprite's fourth step of 50/3 ms begins at frame 4, not one frame late.
  EXPECT_EQ(wholePeriods(frameTime(4), kFrameMs), 4);
  EXPECT_EQ(wholePeriods(frameTime(4) - 0.01, kFrameMs), 3);
  EXPECT_EQ(wholePeriods(frameTime(986) - frameTime(962), 400), 1);
  // Two dues that are the same moment by different roads sort as one.
  EXPECT_EQ(orderKey(frameTime(962) + 400), orderKey(frameTime(986)));
  EXPECT_LT(orderKey(frameTime(985)), orderKey(frameTime(986)));
}

}  // namespace
}  // namespace engine
