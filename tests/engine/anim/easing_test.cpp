/*
 * Compares ease() with hand-worked values for the linear, exponential and cubic curves, then asks
 * for exact results at the ends of the exponential curves and for progress outside 0 to 1.
 */
#include "engine/anim/easing.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct Case {
  Ease curve;
  double t, expected;
};

TEST(Easing, ValuesAtChosenPoints) {
  const Case cases[] = {
      {Ease::Linear, 0, 0},
      {Ease::Linear, 0.3, 0.3},
      {Ease::Linear, 1, 1},
      {Ease::InExpo, 0, 0},
      {Ease::InExpo, 0.5, std::pow(2.0, -5)},
      {Ease::InExpo, 1, 1},
      {Ease::OutExpo, 0, 0},
      {Ease::OutExpo, 0.5, 1 - std::pow(2.0, -5)},
      {Ease::OutExpo, 1, 1},
      {Ease::InOutExpo, 0, 0},
      {Ease::InOutExpo, 0.25, 0.5 * std::pow(2.0, -5)},
      {Ease::InOutExpo, 0.5, 0.5},
      {Ease::InOutExpo, 0.75, 1 - 0.5 * std::pow(2.0, -5)},
      {Ease::InOutExpo, 1, 1},
      {Ease::OutCubic, 0, 0},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::OutCubic, 1, 1},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(ease(c.curve, c.t), c.expected, 1e-12)
        << "curve " << static_cast<int>(c.curve) << " t " << c.t;
}

TEST(Easing, ExponentialCurvesHitTheEndsExactly) {
  // The bare power 2^(10(t - 1)) is about 0.00098 at t = 0, so an exact 0 there can't come from
  // the formula alone.
  for (Ease e : {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo}) {
    EXPECT_EQ(ease(e, 0.0), 0.0);
    EXPECT_EQ(ease(e, 1.0), 1.0);
  }
}

TEST(Easing, OutsideTheUnitRangeIsClamped) {
  // Progress below 0 gives the start value and progress above 1 the end value, with no
  // extrapolation.
  EXPECT_EQ(ease(Ease::Linear, -0.5), 0.0);
  EXPECT_EQ(ease(Ease::OutCubic, 1.5), 1.0);
}

}  // namespace
}  // namespace engine
