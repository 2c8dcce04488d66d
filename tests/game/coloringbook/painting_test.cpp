// Painting on the board: dots and segments as the finger goes, nothing for repeated points.
#include <gtest/gtest.h>

#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "tests/game/coloringbook/colouring_book.hpp"

namespace tilly::testing {
namespace {

using engine::Phase;

TEST(Painting, ATapLeavesOneRoundDotOfTheCurrentWidthAndColour) {
  ColouringBook book;
  book.openBoard();
  book.paintDot(200, 130);
  auto& s = book.strokes();
  ASSERT_EQ(s.size(), 1u);
  const auto& dot = s.marks()[0];
  EXPECT_FALSE(dot.segment);
  EXPECT_FLOAT_EQ(dot.width, 22);
  EXPECT_TRUE(sameColour(dot.colour, {255, 140, 25, 255}));
  EXPECT_EQ(s.localToContent({dot.x, dot.y}), (engine::Point{200, 130}));
}

TEST(Painting, AStrokeOfNDistinctPointsHoldsTwoNMinusOneObjects) {
  struct Case {
    const char* name;
    std::vector<engine::Point> moves;  // after the touch went down at (100, 100)
    size_t distinct;                   // points of the stroke, the first included
  } cases[] = {
      {"no move", {}, 1},
      {"the first point again", {{100, 100}}, 1},
      {"three points", {{110, 100}, {120, 105}}, 3},
      {"repeats in between", {{110, 100}, {110, 100}, {110, 100}, {130, 90}, {130, 90}}, 3},
      {"back to an earlier point", {{110, 100}, {100, 100}}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColouringBook book;
    book.openBoard();
    book.h.touch(Phase::Began, 100, 100);
    for (auto p : c.moves) book.h.touch(Phase::Moved, p.x, p.y);
    book.h.touch(Phase::Ended, 300, 300);  // nothing is drawn at the release
    auto& s = book.strokes();
    ASSERT_EQ(s.size(), 2 * c.distinct - 1);
    // Dot, segment, dot, ...: each segment joins the dots on either side of it.
    const auto& marks = s.marks();
    for (size_t i = 0; i < marks.size(); ++i) {
      const auto& m = marks[i];
      ASSERT_EQ(m.segment, i % 2 == 1) << i;
      if (m.segment) {
        EXPECT_EQ((engine::Point{m.x, m.y}), (engine::Point{marks[i - 1].x, marks[i - 1].y}));
        EXPECT_EQ((engine::Point{m.x + m.dx, m.y + m.dy}),
                  (engine::Point{marks[i + 1].x, marks[i + 1].y}));
        EXPECT_FLOAT_EQ(m.width, 22);
      }
    }
  }
}

TEST(Painting, TouchesThatReachTheCanvasThroughTheBarPaint) {
  // A wide screen shows colour target 15, which takes no touches.
  engine::HeadlessOptions wide;
  wide.screenWidth = 1136;
  ColouringBook book(wide);
  ASSERT_LT(book.h.e().stage().screenOriginX(), -15);
  book.openBoard();
  const auto target15 = book.h.images(kImages + "colorpickoverlay.png").at(14)->contentCentre();
  const engine::Point backdrop = book.centre(kImages + "brushsizeBG.png");
  const engine::Point bareBar{100, 235};
  for (auto p : {target15, backdrop, bareBar}) {
    const size_t before = book.strokes().size();
    book.paintDot(p.x, p.y);
    EXPECT_EQ(book.strokes().size(), before + 1) << p.x << "," << p.y;
  }
  EXPECT_EQ(book.clicks(), 1u);  // the free-drawing choice only
  EXPECT_TRUE(sameColour(book.probe().colour, {255, 140, 25, 255}));
}

TEST(Painting, MovesOfATouchThatBeganOnTheMenuPaintNothing) {
  ColouringBook book;
  book.tapFreeDrawing();
  book.h.advance(1100);  // the menu is still fading and swallows the touch
  book.h.touch(Phase::Began, 200, 150);
  book.h.advance(400);  // the menu is gone; the finger is still down
  ASSERT_FALSE(book.menuLayer().isVisible);
  book.h.touch(Phase::Moved, 220, 150);
  book.h.touch(Phase::Moved, 240, 160);
  book.h.touch(Phase::Ended, 240, 160);
  EXPECT_EQ(book.strokes().size(), 0u);
}

}  // namespace
}  // namespace tilly::testing
