/*
 * Checks seeded random numbers: the bounds of range() and fraction(), and that equal seeds give
 * equal sequences.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(Random, RangeIncludesBothEndsAndNothingElse) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(1, 8);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 8);
    seen.insert(v);
  }
  // The asserts keep v within 1 to 8, so eight different values mean both ends came up.
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_EQ(r.range(5, 5), 5);
  for (int i = 0; i < 200; ++i) {
    const int v = r.range(-20, 20);
    ASSERT_GE(v, -20);
    ASSERT_LE(v, 20);
  }
}

TEST(Random, SameSeedSameNumbers) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
  // Both have drawn 100 numbers by now; reseeding starts them afresh together.
  a.reseed(3);
  b.reseed(3);
  EXPECT_EQ(a.fraction(), b.fraction());
  EXPECT_EQ(a.seed(), 3u);
}

TEST(Random, FractionIsInHalfOpenUnitRange) {
  Random r(1);
  for (int i = 0; i < 10000; ++i) {
    const double f = r.fraction();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
  }
}

}  // namespace
}  // namespace engine
