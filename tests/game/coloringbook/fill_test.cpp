// The paint bucket: which pixels a tap reaches, on small pictures drawn by hand, and a
// fill poured on the board as the child does it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/touch.hpp"
#include "game/coloringbook/fill.hpp"
#include "game/coloringbook/saving.hpp"
#include "tests/game/coloringbook/colouring_book.hpp"

namespace tilly::testing {
namespace {

using colouring::fillRegion;
using colouring::Span;

// A white, opaque picture to draw on, four bytes per pixel, row after row. On a 50 pixel wide
// sheet (25, 20) starts at byte (20 * 50 + 25) * 4 = 4100. set() checks no bounds, so callers must
// stay on the sheet.
struct Sheet {
  engine::Pixels p;
  Sheet(int w, int h)
      : p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255)} {}
  void set(int x, int y, engine::Colour c) {
    uint8_t* q =
        &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) *
                4];
    q[0] = c.r, q[1] = c.g, q[2] = c.b, q[3] = 255;
  }
  // A one-pixel outline of the box, leaving `gap` pixels open in its right side.
  void outline(int x0, int y0, int x1, int y1, int gap = 0) {
    const engine::Colour ink{20, 20, 20, 255};
    for (int x = x0; x <= x1; ++x) set(x, y0, ink), set(x, y1, ink);
    // The gap opens from the middle row downwards: for rows 10 to 30 mid is 20, so a gap of 2
    // leaves rows 20 and 21 white. With a gap of 0 the condition holds for each row and the side
    // is closed.
    const int mid = (y0 + y1) / 2;
    for (int y = y0; y <= y1; ++y) {
      set(x0, y, ink);
      if (y < mid || y >= mid + gap) set(x1, y, ink);
    }
  }
  // Both corners are included, so equal x values give a line one pixel wide.
  void block(int x0, int y0, int x1, int y1, engine::Colour c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) set(x, y, c);
  }
};

// Span ends are inclusive: x0 and x1 are both painted.
bool covered(const std::vector<Span>& spans, int x, int y) {
  for (const Span& s : spans)
    if (s.y == y && s.x0 <= x && x <= s.x1) return true;
  return false;
}

// Each case draws on a fresh 50 by 40 sheet, taps once, and lists pixels the fill must cover and
// pixels it must leave alone. The corners (0, 0) and (49, 39) are the sheet's first and last
// pixels.
TEST(Fill, RegionsOfHandDrawnPictures) {
  struct Point {
    int x, y;
  };
  struct Case {
    const char* name;
    std::function<void(Sheet&)> draw;
    Point tap;
    std::vector<Point> reached, untouched;
  };
  const engine::Colour red{242, 7, 0, 255};
  const std::vector<Case> cases = {
      {"inside a closed shape",
       [](Sheet& s) { s.outline(10, 10, 40, 30); },
       {25, 20},
       // The paint runs two pixels on, under the line's soft edge, and no further.
       {{12, 12}, {38, 28}, {11, 20}, {10, 20}, {40, 20}},
       {{5, 5}, {45, 20}, {25, 35}, {9, 20}, {41, 20}}},
      {"across a one-pixel gap",
       [](Sheet& s) { s.outline(10, 10, 40, 30, 1); },
       {25, 20},
       {{38, 20}},
       {{45, 20}, {5, 5}}},
      {"across a two-pixel gap",
       [](Sheet& s) { s.outline(10, 10, 40, 30, 2); },
       {25, 20},
       {{38, 20}},
       {{46, 20}, {5, 5}}},
      {"out of a wide gap",
       [](Sheet& s) { s.outline(10, 10, 40, 30, 6); },
       {25, 20},
       {{38, 20}, {5, 5}, {49, 39}},
       {}},
      {"on paint",
       [&](Sheet& s) { s.block(15, 15, 35, 25, red); },
       {25, 20},
       {{16, 16}, {34, 24}},
       {{5, 5}, {25, 30}, {45, 20}}},
      {"a pale line stops the paint",
       [](Sheet& s) {
         // Against white, a grey of 190 differs by 65 in each channel and holds the paint back;
         // the 215 in the next case differs by 40 and lets it through.
         s.block(24, 0, 24, 39, {190, 190, 190, 255});
       },
       {10, 20},
       {{10, 20}},
       {{30, 20}, {40, 20}}},
      {"a shade close to the paper does not",
       [](Sheet& s) {
         s.block(24, 0, 24, 39, {215, 215, 215, 255});
       },
       {10, 20},
       {{10, 20}, {40, 20}},
       {}},
      {"across a two-pixel gap in a line across",
       [](Sheet& s) {
         s.block(0, 20, 49, 20, {20, 20, 20, 255});
         // The white block must come after the dark line, since it reopens columns 24 and 25 of
         // row 20.
         s.block(24, 20, 25, 20, {255, 255, 255, 255});
       },
       {10, 10},
       {{10, 10}, {40, 5}},
       {{10, 30}, {40, 35}}},
      {"a tap one pixel beside a line",
       [](Sheet& s) {
         // The tap at x 23 touches the line at 24, yet the fill must still start and stay on the
         // left side.
         s.block(24, 0, 24, 39, {20, 20, 20, 255});
       },
       {23, 20},
       {{10, 20}, {23, 5}},
       {{40, 20}}},
      {"a tap two pixels beside a line",
       [](Sheet& s) {
         // Here one white column, x 25, lies between the tap and the line, and the paint must go
         // right only.
         s.block(24, 0, 24, 39, {20, 20, 20, 255});
       },
       {26, 20},
       {{40, 20}},
       {{10, 20}}},
      {"an empty page", [](Sheet&) {}, {25, 20}, {{0, 0}, {49, 0}, {0, 39}, {49, 39}}, {}},
      {"at the edge of the screen",
       [](Sheet& s) { s.outline(10, 10, 40, 30); },
       {0, 0},
       {{0, 39}, {49, 0}, {5, 5}},
       {{25, 20}}},
      {"on the line itself",
       [](Sheet& s) {
         // A tap on the ink pours nothing at all, not even on the tapped pixel.
         s.block(24, 0, 24, 39, {20, 20, 20, 255});
       },
       {24, 20},
       {},
       {{24, 20}, {10, 20}, {40, 20}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet(50, 40);
    c.draw(sheet);
    const auto spans = fillRegion(sheet.p, c.tap.x, c.tap.y);
    for (const auto& p : c.reached) EXPECT_TRUE(covered(spans, p.x, p.y)) << p.x << "," << p.y;
    for (const auto& p : c.untouched) EXPECT_FALSE(covered(spans, p.x, p.y)) << p.x << "," << p.y;
    // Rows top to bottom, spans left to right without overlap.
    for (size_t i = 1; i < spans.size(); ++i)
      EXPECT_TRUE(spans[i].y > spans[i - 1].y || spans[i].x0 > spans[i - 1].x1 + 1) << i;
  }
}

// Each tap is one pixel off a different side; on an 8 by 8 sheet 8 is the first index past the
// end.
TEST(Fill, OutsideThePictureReachesNothing) {
  Sheet sheet(8, 8);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {8, 0}, {0, 8}})
    EXPECT_TRUE(fillRegion(sheet.p, x, y).empty()) << x << "," << y;
}

// A closed ring painted with the brush around (240, 150): 60 units across.
void paintRing(ColouringBook& book) {
  // The last move returns to the starting corner and so draws the left side; without it the ring
  // would be open and the paint would run out.
  book.h.touch(engine::Phase::Began, 210, 120);
  for (auto [x, y] :
       std::vector<std::pair<float, float>>{{270, 120}, {270, 180}, {210, 180}, {210, 120}})
    book.h.touch(engine::Phase::Moved, x, y);
  book.h.touch(engine::Phase::Ended, 210, 120);
}

TEST(Fill, TheBucketPoursTheCurrentColourOnTheBoard) {
  ColouringBook book;
  book.openBoard();
  paintRing(book);
  book.tapButton("bucketBtn.png");
  EXPECT_FLOAT_EQ(book.button("bucketBtn.png")->alpha, 1);
  EXPECT_FLOAT_EQ(book.button("brushBtn.png")->alpha, 0.5f);
  // The colour is changed after the ring is painted, so the poured marks can be told from the
  // ring's by colour.
  book.tapTarget(7);
  auto& layer = book.strokes();
  // Marks are appended in order, so those from this index on belong to the pour.
  const size_t ring = layer.size();
  book.tapAt({240, 150});
  ASSERT_GT(layer.size(), ring);
  const engine::Colour poured = layer.marks().back().colour;
  EXPECT_TRUE(sameColour(poured, colouring::colourOf(7)));
  // Inside the ring, up to it, and not a dot beyond it.
  engine::PaintLayer fill;
  // The poured marks are copied to a layer of their own, because on the board's layer the ring's
  // strokes would answer for the points too.
  fill.append({layer.marks().begin() + static_cast<std::ptrdiff_t>(ring), layer.marks().end()});
  auto paintedBy = [&](float x, float y) {
    // The marks are in the board layer's coordinates, so that layer converts the point before the
    // copy, which has no parent, is asked.
    return fill.containsContentPoint(layer.contentToLocal({x, y}));
  };
  // The last two points lie 12 units inside opposite corners of the ring, so the paint has to
  // reach well into them.
  for (auto [x, y] : std::vector<std::pair<float, float>>{{240, 150}, {222, 132}, {258, 168}})
    EXPECT_TRUE(paintedBy(x, y)) << x << "," << y;
  for (auto [x, y] :
       std::vector<std::pair<float, float>>{{180, 150}, {300, 150}, {240, 100}, {240, 200}})
    EXPECT_FALSE(paintedBy(x, y)) << x << "," << y;

  // Pouring the same colour again adds nothing, nor does a slide; a tap outside the ring
  // fills the rest of the page.
  const size_t filled = layer.size();
  // The slide starts and ends inside the ring, where the paint already has the current colour.
  book.h.drag(240, 150, 250, 160, 3);
  EXPECT_EQ(layer.size(), filled);
  book.tapAt({100, 100});
  EXPECT_GT(layer.size(), filled);
}

}  // namespace
}  // namespace tilly::testing
