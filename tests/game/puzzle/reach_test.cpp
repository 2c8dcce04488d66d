// Tiles always in reach: however a tile leaves the visible screen or hides under a control,
// it comes to rest where a finger can grab it again, and no tile is dealt out of reach.
#include "game/puzzle/reach.hpp"

#include <gtest/gtest.h>

#include "engine/display/stage.hpp"
#include "engine/display/transform.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"

namespace tilly::testing {
namespace {

using engine::Box;

struct Screen {
  int width, height;
};
// 3:2, 21:9 and 1:2. The first has the shape of the 480 x 320 stage; on the other two the visible
// screen runs past the stage at the sides or at top and bottom, so limits taken from the stage
// alone would be wrong there.
constexpr Screen kScreens[] = {{960, 640}, {2520, 1080}, {600, 1200}};

// The screen's origin is zero or negative in stage units and the margin is the same on the far
// side, so subtracting it widens the box both ways: an origin y of -30 on a 320-unit stage gives
// -30 to 350.
Box visible(PuzzleRun& run) {
  const auto& s = run.h.e().stage();
  return {s.screenOriginX(), s.screenOriginY(), s.contentWidth() - s.screenOriginX(),
          s.contentHeight() - s.screenOriginY()};
}

// Takes the object's own box through its world transform, so its scale counts and the result can
// be compared with visible().
Box boxOf(const engine::DisplayObject& o) {
  engine::BoxUnion u;
  u.add(engine::worldTransform(o), engine::localBox(o));
  return u.box();
}

// Strict comparisons: boxes that only share an edge do not overlap, so a tile resting flush
// against a control, with its bottom at 284 where the control's top is 284, passes.
bool overlap(const Box& a, const Box& b) {
  return a.x1 > b.x0 && a.x0 < b.x1 && a.y1 > b.y0 && a.y0 < b.y1;
}

// Piece k and its backdrop lie wholly on the screen and under no control.
void expectInReach(PuzzleRun& run, int k) {
  const Box s = visible(run);
  auto piece = run.piece(k);
  const auto backdrop = run.h.images("piecebg.png").at(static_cast<size_t>(k - 1));
  for (const auto* o : {piece.get(), backdrop.get()}) {
    const Box b = boxOf(*o);
    // A tile pushed back to an edge may lie right on it, so a thousandth of a unit is left for
    // float rounding.
    EXPECT_GE(b.x0, s.x0 - 1e-3f);
    EXPECT_LE(b.x1, s.x1 + 1e-3f);
    EXPECT_GE(b.y0, s.y0 - 1e-3f);
    EXPECT_LE(b.y1, s.y1 + 1e-3f);
    for (const char* control : {"difficultybutton.png", "sliderbg.png", "slider.png"})
      EXPECT_FALSE(overlap(b, boxOf(*run.h.image(control)))) << "under " << control;
  }
  run.grip(piece);  // fails the test when no finger can reach it
}

// Where the tile's centre is let go, from the visible screen's box.
struct Away {
  const char* name;
  // Functions instead of numbers, since the edges differ from screen to screen; the points aimed
  // at the controls ignore the box and return fixed numbers.
  float (*x)(const Box&);
  float (*y)(const Box&);
  bool cancelled = false;
};
const Away kAways[] = {
    {"past_right", [](const Box& s) { return s.x1 + 140; }, [](const Box&) { return 100.f; }},
    {"past_left", [](const Box& s) { return s.x0 - 90; }, [](const Box&) { return 100.f; }},
    {"past_top", [](const Box&) { return 100.f; }, [](const Box& s) { return s.y0 - 70; }},
    {"past_bottom", [](const Box&) { return 350.f; }, [](const Box& s) { return s.y1 + 60; }},
    {"half_over_right", [](const Box& s) { return s.x1 - 5; }, [](const Box&) { return 60.f; }},
    {"top_left_corner", [](const Box& s) { return s.x0 - 50; },
     [](const Box& s) { return s.y0 - 50; }},
    {"top_right_corner", [](const Box& s) { return s.x1 + 50; },
     [](const Box& s) { return s.y0 - 50; }},
    {"bottom_left_corner", [](const Box& s) { return s.x0 - 50; },
     [](const Box& s) { return s.y1 + 50; }},
    {"bottom_right_corner", [](const Box& s) { return s.x1 + 50; },
     [](const Box& s) { return s.y1 + 50; }},
    {"under_hint_button", [](const Box&) { return 40.f; }, [](const Box&) { return 284.f; }},
    {"under_knob", [](const Box&) { return 434.f; }, [](const Box&) { return 300.f; }},
    {"on_track", [](const Box&) { return 300.f; }, [](const Box&) { return 296.f; }},
    {"cancelled_outside", [](const Box& s) { return s.x1 + 30; },
     [](const Box& s) { return s.y1 + 30; }, true},
};

struct LeaveCase {
  Screen screen;
  Away away;
};

class TileLeaves : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(TileLeaves, AndComesToRestInReach) {
  const auto& c = GetParam();
  PuzzleRun run({.variant = 2, .screenWidth = c.screen.width, .screenHeight = c.screen.height});
  run.land();
  const Box s = visible(run);
  const engine::Point to{c.away.x(s), c.away.y(s)};
  auto p = run.piece(5);
  const Point g = run.grip(p);
  // The finger holds the tile at g, which need not be its centre, so the finger's path is offset
  // by the way the centre has to go. The last argument keeps the finger down, which leaves the
  // case to choose how the touch ends.
  run.h.drag(g.x, g.y, g.x + to.x - p->x, g.y + to.y - p->y, 4, false);
  run.h.touch(c.away.cancelled ? Phase::Cancelled : Phase::Ended, g.x + to.x - p->x,
              g.y + to.y - p->y);
  run.h.advance(600);
  // Still loose: a tile that had snapped into a field would have come to rest for another reason.
  EXPECT_EQ(p->getInt("fieldpos"), 0);
  expectInReach(run, 5);
}

std::vector<LeaveCase> leaveCases() {
  std::vector<LeaveCase> out;
  for (const auto& screen : kScreens)
    for (const auto& away : kAways) out.push_back({screen, away});
  return out;
}

// gtest wants unique names of letters, digits and underscores, hence for example
// 2520x1080_past_left.
INSTANTIATE_TEST_SUITE_P(Reach, TileLeaves, ::testing::ValuesIn(leaveCases()),
                         [](const auto& info) {
                           const auto& c = info.param;
                           return std::to_string(c.screen.width) + "x" +
                                  std::to_string(c.screen.height) + "_" + c.away.name;
                         });

TEST(Reach, TileGlidesBackAndAFingerOnItTakesOver) {
  PuzzleRun run;
  run.land();
  auto p = run.piece(1);
  run.drag(1, {560, 100});  // the tile's centre 80 units past the right edge
  run.h.advance(150);
  EXPECT_LT(p->x, 560) << "on its way back";
  // 440 is where a centre with 40 units on each side of it touches the right edge, so after 150 ms
  // the tile must still be beyond that point.
  EXPECT_GT(p->x, 480 - 40) << "not there at once";
  // Caught on the way: it follows the finger and no longer the glide.
  const Point g = run.grip(p);
  run.h.drag(g.x, g.y, g.x - 100, g.y + 50, 4, false);
  const float held = p->x;
  run.h.advance(300);
  // Exact equality: a glide still running under the held finger would have moved the tile in these
  // 300 ms.
  EXPECT_EQ(p->x, held);
  run.h.touch(Phase::Ended, g.x - 100, g.y + 50);
  run.h.advance(600);
  EXPECT_EQ(p->x, held) << "let go in reach, it stays where it was dropped";
}

class Deal : public ::testing::TestWithParam<std::tuple<int, Screen>> {};

TEST_P(Deal, EveryTileLandsInReach) {
  const auto [variant, screen] = GetParam();
  // Puzzle 2's raw start points run to x = 500 and y = -10, off a 480 x 320 screen, so dealing has
  // to correct them; several seeds give it different deals to do so.
  for (uint64_t seed : {1u, 7u, 11u, 23u, 42u}) {
    PuzzleRun run({.variant = variant,
                   .seed = seed,
                   .screenWidth = screen.width,
                   .screenHeight = screen.height});
    run.land();
    for (int k = 1; k <= run.pieceCount(); ++k) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " piece " + std::to_string(k));
      expectInReach(run, k);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Reach, Deal,
                         ::testing::Combine(::testing::Values(1, 2, 3),
                                            ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                           const auto& s = std::get<1>(info.param);
                           return "puzzle_" + std::to_string(std::get<0>(info.param)) + "_" +
                                  std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

TEST(Reach, PlaceInReachIsKeptAndTheNearestFreePlaceIsChosen) {
  const Box screen{0, 0, 480, 320};
  const std::vector<Box> controls{{8, 252, 72, 316}, {200, 284, 466, 316}};
  EXPECT_EQ(puzzle::inReach({100, 100}, 40, screen, controls), (Point{100, 100}));
  EXPECT_EQ(puzzle::inReach({600, 100}, 40, screen, controls), (Point{440, 100}));
  // Under the slider the way up is the shortest; beside the hint button, the way right.
  EXPECT_EQ(puzzle::inReach({300, 300}, 40, screen, controls), (Point{300, 244}));
  // 72 + 40 = 112 is a move of 32 units, while going up to 252 - 40 = 212 would take 58.
  EXPECT_EQ(puzzle::inReach({80, 270}, 40, screen, controls), (Point{112, 270}));
}

}  // namespace
}  // namespace tilly::testing
