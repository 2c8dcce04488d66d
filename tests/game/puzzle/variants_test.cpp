// The three variants: board geometry, start layouts, loose sizes.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/puzzle/start_layout.hpp"
#include "game/puzzle/variants.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"

namespace tilly::testing {
namespace {

using puzzle::puzzleVariant;

struct Range {
  float x0, x1, y0, y1;
};

struct VariantCase {
  int variant;
  float loosePiece, looseBackdrop, placedPiece;  // units wide
  Range start;                                   // every start point lies in it
};

// puzzle_1's points are the margin points (60|420, 70|170) give or take 35.
const VariantCase kCases[] = {
    {1, 78, 79.5f, 156, {25, 455, 35, 205}},
    {2, 65, 67.5f, 104, {5, 500, -10, 250}},
    {3, 48.75f, 51.25f, 78, {25, 435, 25, 175}},
};

class Variant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(Variant, FieldsTileTheBoardAndNoPointIsWithinToleranceOfTwo) {
  const auto& c = GetParam();
  const auto& v = puzzleVariant(c.variant);
  const auto fields = puzzle::fieldCentres(v);
  ASSERT_EQ(static_cast<int>(fields.size()), gridOf(c.variant) * gridOf(c.variant));
  for (int k = 1; k <= v.pieces(); ++k) {
    EXPECT_EQ(fields[static_cast<size_t>(k - 1)], designField(c.variant, k)) << "field " << k;
  }
  // Placed pieces, each placedPiece wide at its field, cover the 312 x 312 board exactly:
  // the cells' area adds up to the board and no two overlap.
  float area = 0, nearest = 1e9f;
  for (size_t i = 0; i < fields.size(); ++i) {
    const auto f = fields[i];
    EXPECT_GE(f.x - c.placedPiece / 2, 84.0f);
    EXPECT_LE(f.x + c.placedPiece / 2, 396.0f);
    EXPECT_GE(f.y - c.placedPiece / 2, 4.0f);
    EXPECT_LE(f.y + c.placedPiece / 2, 316.0f);
    area += c.placedPiece * c.placedPiece;
    for (size_t j = i + 1; j < fields.size(); ++j) {
      const float dx = std::abs(f.x - fields[j].x), dy = std::abs(f.y - fields[j].y);
      EXPECT_TRUE(dx >= c.placedPiece || dy >= c.placedPiece)
          << "fields " << i + 1 << " and " << j + 1 << " overlap";
      // More than twice the 20-unit snap tolerance apart: no release is within reach of two.
      EXPECT_TRUE(dx > 2 * 20.0f || dy > 2 * 20.0f) << "fields " << i + 1 << " and " << j + 1;
      nearest = std::min(nearest, std::max(dx, dy));
    }
  }
  EXPECT_FLOAT_EQ(area, 312.0f * 312.0f);
  EXPECT_FLOAT_EQ(nearest, c.placedPiece) << "neighbouring fields lie a placed piece apart";
}

TEST_P(Variant, EveryLayoutAndJitterStaysInItsRange) {
  const auto& c = GetParam();
  const auto& v = puzzleVariant(c.variant);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int layout = 1; layout <= puzzle::kDrawnLayouts; ++layout)
    for (int dx = v.jitterMin; dx <= v.jitterMax; ++dx)
      for (int dy = v.jitterMin; dy <= v.jitterMax; ++dy)
        for (int sign = 1; sign <= 4; ++sign) {
          const auto points = puzzle::startPoints(v, layout, puzzle::signedJitter(dx, dy, sign));
          ASSERT_EQ(static_cast<int>(points.size()), v.pieces());
          for (auto p : points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
          }
        }
  // The extremes are reached, not merely respected: the table and the rule agree.
  EXPECT_EQ(minX, c.start.x0);
  EXPECT_EQ(maxX, c.start.x1);
  EXPECT_EQ(minY, c.start.y0);
  EXPECT_EQ(maxY, c.start.y1);
}

TEST_P(Variant, PiecesFlyInToTheirStartPointsAtLooseSize) {
  const auto& c = GetParam();
  PuzzleRun run({.variant = c.variant, .seed = 11});
  // Above the visible screen until the fly-in starts at 1400 ms.
  run.advanceTo(1300);
  for (const auto& p : run.pieces()) {
    EXPECT_EQ(p->x, 240);
    EXPECT_EQ(p->y, -164);
  }
  run.land();
  const auto pieces = run.pieces();
  ASSERT_EQ(static_cast<int>(pieces.size()), run.pieceCount());
  for (const auto& p : pieces) {
    EXPECT_GE(p->x, c.start.x0);
    EXPECT_LE(p->x, c.start.x1);
    EXPECT_GE(p->y, c.start.y0);
    EXPECT_LE(p->y, c.start.y1);
    EXPECT_FLOAT_EQ(p->width() * p->xScale, c.loosePiece);
    EXPECT_EQ(p->getInt("fieldpos"), 0);
    EXPECT_FALSE(p->getBool("isbig"));
  }
  auto backdrops = run.h.images("piecebg.png");
  ASSERT_EQ(static_cast<int>(backdrops.size()), run.pieceCount());
  for (size_t i = 0; i < backdrops.size(); ++i) {
    EXPECT_FLOAT_EQ(backdrops[i]->width() * backdrops[i]->xScale, c.looseBackdrop);
    EXPECT_EQ(backdrops[i]->x, pieces[i]->x) << "backdrop " << i + 1 << " travels with its piece";
  }
}

INSTANTIATE_TEST_SUITE_P(Puzzles, Variant, ::testing::ValuesIn(kCases), [](const auto& info) {
  return "puzzle_" + std::to_string(info.param.variant);
});

}  // namespace
}  // namespace tilly::testing
