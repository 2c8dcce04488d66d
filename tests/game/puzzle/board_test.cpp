// Dragging, snapping, turning and solving, through real touches on a real puzzle scene.
#include <gtest/gtest.h>

#include "engine/core/game_time.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"

namespace tilly::testing {
namespace {

// Plays a puzzle by touch and reads the outcome from the pieces' fields, the recorded sounds and
// the scene's images. A test builds a fresh PuzzleRun, usually lets the pieces land, and then
// drags or taps them. Releases share one clock across the pieces: a second one less than 400 ms
// after the first turns the piece it falls on. The tests therefore wait 450 ms between actions
// that must stay single and 100 ms between taps that must turn. Waits of 300 ms let snapping and
// shrinking finish before positions and scales are compared.
size_t positionSounds(PuzzleRun& run) {
  return run.h.count(&engine::events::Sound::file, "2_position.wav");
}
size_t rotateSounds(PuzzleRun& run) {
  return run.h.count(&engine::events::Sound::file, "1_rotate.wav");
}

struct SnapCase {
  float dx, dy;
  bool snaps;
};

class Snap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(Snap, ToleranceIsTwentyUnitsInclusiveOnEachAxis) {
  const auto c = GetParam();
  PuzzleRun run;
  run.land();
  const Point f = designField(1, 1);
  // Field 1 of the 2 by 2 board is centred at (162, 82). Offset (20, 20) drops the piece at (182,
  // 102) and it is pulled to the centre; offset (21, 0) drops it at (183, 82) and it stays there.
  run.drag(1, {f.x + c.dx, f.y + c.dy});
  run.h.advance(300);
  auto p = run.piece(1);
  if (c.snaps) {
    EXPECT_EQ(p->getInt("fieldpos"), 1);
    EXPECT_TRUE(p->getBool("isbig"));
    EXPECT_EQ(p->x, f.x);
    EXPECT_EQ(p->y, f.y);
    EXPECT_FLOAT_EQ(p->xScale, 0.5f) << "a placed piece keeps its lifted size";
  } else {
    EXPECT_EQ(p->getInt("fieldpos"), 0);
    EXPECT_EQ(p->x, f.x + c.dx) << "a piece no field takes stays where it was dropped";
    EXPECT_FLOAT_EQ(p->xScale, 0.25f) << "and shrinks back to loose size";
  }
}

// The refused cases break the limit on one axis only, with the other at 0 or exactly 20, so a
// check that looked at a single axis or at the diagonal distance would fail here.
INSTANTIATE_TEST_SUITE_P(Board, Snap,
                         ::testing::Values(SnapCase{20, 20, true}, SnapCase{-20, -20, true},
                                           SnapCase{20, -20, true}, SnapCase{0, 0, true},
                                           SnapCase{21, 0, false}, SnapCase{0, 21, false},
                                           SnapCase{-21, 20, false}, SnapCase{20, -21, false}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so a minus
                           // becomes "m": (-21, 20) gives at_m21_20.
                           const auto n = [](float v) {
                             return (v < 0 ? "m" : "") + std::to_string(int(std::abs(v)));
                           };
                           return "at_" + n(info.param.dx) + "_" + n(info.param.dy);
                         });

TEST(Board, LooseLandingPlaysPositionSoundOnTwoVoicesAtOnce) {
  PuzzleRun run;
  run.land();
  run.h.clearEvents();
  run.drag(2, designField(1, 2));
  const auto sounds = run.h.events<engine::events::Sound>();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].file, "2_position.wav");
  EXPECT_EQ(sounds[1].file, "2_position.wav");
  EXPECT_EQ(sounds[0].t, sounds[1].t);
}

TEST(Board, OccupiedFieldKeepsItsOccupantAndTheDroppedPieceShrinksBack) {
  PuzzleRun run;
  run.land();
  const Point f = designField(1, 1);
  run.drag(1, f);
  run.h.advance(450);
  // Five units off is well within the tolerance, so only the occupant can be the reason for the
  // refusal.
  run.drag(2, {f.x + 5, f.y - 5});
  run.h.advance(300);
  auto one = run.piece(1), two = run.piece(2);
  EXPECT_EQ(one->getInt("fieldpos"), 1);
  EXPECT_EQ(one->x, f.x);
  EXPECT_EQ(one->y, f.y);
  EXPECT_EQ(two->getInt("fieldpos"), 0);
  EXPECT_FALSE(two->getBool("isbig"));
  EXPECT_EQ(two->x, f.x + 5);
  EXPECT_FLOAT_EQ(two->xScale, 0.25f);
  // Loose pieces lie above placed ones.
  const auto& kids = one->parent()->children();
  const auto at = [&](const engine::ObjectRef& o) {
    return std::find(kids.begin(), kids.end(), o) - kids.begin();
  };
  EXPECT_GT(at(two), at(one));
}

TEST(Board, PlacedPieceMovedToAnotherFieldFreesTheOldAndSoundsOnce) {
  PuzzleRun run;
  run.land();
  run.drag(1, designField(1, 1));
  run.h.advance(450);
  // The baseline is taken after the first placement, because a piece coming in loose sounds twice
  // and would hide the single sound of a move between fields.
  const size_t before = positionSounds(run);
  run.drag(1, designField(1, 4));
  run.h.advance(450);
  EXPECT_EQ(run.piece(1)->getInt("fieldpos"), 4);
  EXPECT_EQ(positionSounds(run), before + 1);
  run.drag(3, designField(1, 1));
  run.h.advance(300);
  EXPECT_EQ(run.piece(3)->getInt("fieldpos"), 1) << "field 1 was freed";
}

TEST(Board, DroppedBackIntoItsOwnFieldReCentresWithoutSound) {
  PuzzleRun run;
  run.land();
  const Point f = designField(1, 3);
  run.drag(3, f);
  run.h.advance(450);
  const size_t before = positionSounds(run);
  // 12 and 17 units off are both inside the tolerance, so the drop counts as a return to field 3
  // and pulls the piece back to (162, 238).
  run.drag(3, {f.x + 12, f.y - 17});
  run.h.advance(300);
  auto p = run.piece(3);
  EXPECT_EQ(p->getInt("fieldpos"), 3);
  EXPECT_EQ(p->x, f.x);
  EXPECT_EQ(p->y, f.y);
  EXPECT_EQ(positionSounds(run), before);
}

TEST(Board, LooseTileBecomesPlaceableByTapOnceItsFieldIsFree) {
  PuzzleRun run;
  run.land();
  const Point f = designField(1, 2);
  run.drag(1, f);
  run.h.advance(450);
  run.drag(2, {f.x + 10, f.y + 10});  // refused: field 2 is taken
  run.h.advance(450);
  run.drag(1, designField(1, 1));
  run.h.advance(450);
  // A tap ends in a release like any drop. Piece 2 still lies 10 units off field 2 on each axis,
  // so this release places it without any movement.
  run.tap(2);
  run.h.advance(300);
  EXPECT_EQ(run.piece(2)->getInt("fieldpos"), 2);
}

TEST(Board, FirstReleaseNeverTurnsAndAQuickSecondReleaseOnAnotherPieceDoes) {
  PuzzleRun run;
  run.land();
  run.tap(1);
  EXPECT_EQ(run.piece(1)->getInt("direction"), 1);
  EXPECT_EQ(rotateSounds(run), 0u);
  run.h.advance(383);  // 23 frames: under 400 ms
  // The release before was on piece 1, yet piece 2 turns: the interval is not kept per piece.
  run.tap(2);
  EXPECT_EQ(run.piece(1)->getInt("direction"), 1);
  EXPECT_EQ(run.piece(2)->getInt("direction"), 2);
  EXPECT_EQ(rotateSounds(run), 1u);
  run.h.advance(417);  // 25 frames: past 400 ms
  run.tap(3);
  EXPECT_EQ(run.piece(3)->getInt("direction"), 1);
  run.h.advance(500);
  EXPECT_FLOAT_EQ(run.piece(2)->rotation, 90);
  EXPECT_EQ(run.piece(2)->getNumber("rotpos"), 90);
}

// Frames 962 and 986 are 24 frames, 400 ms, apart, though their times as doubles differ by
// a hair less: two releases there are two single taps.
TEST(Board, ReleasesExactly400MsApartAreNoDoubleTap) {
  PuzzleRun run;
  run.land();
  run.h.advance(engine::frameTime(962) - run.h.e().now());
  ASSERT_EQ(run.h.e().now(), engine::frameTime(962));
  run.tap(1);
  run.h.advance(400);
  ASSERT_EQ(run.h.e().now(), engine::frameTime(986));
  run.tap(2);
  EXPECT_EQ(run.piece(2)->getInt("direction"), 1);
  EXPECT_EQ(rotateSounds(run), 0u);
}

TEST(Board, TurnsGoOnPastAFullCircleWithoutWrapping) {
  PuzzleRun run;
  run.land();
  run.tap(4);
  // The first tap only starts the series, so five turns follow: direction goes 2, 3, 4, 1, 2 while
  // the angle keeps adding up to 5 * 90 = 450.
  for (int i = 0; i < 5; ++i) {
    run.h.advance(100);
    run.tap(4);
  }
  run.h.advance(600);
  auto p = run.piece(4);
  EXPECT_EQ(p->getInt("direction"), 2);
  EXPECT_EQ(p->getNumber("rotpos"), 450);
  EXPECT_FLOAT_EQ(p->rotation, 450);
}

TEST(Board, TouchesOnAPieceStillFlyingInAreIgnored) {
  PuzzleRun run;
  run.advanceTo(2000);
  auto p = run.piece(1);
  const Point at{std::round(p->x), std::round(p->y)};
  // Makes sure the finger meets something; a touch on empty ground would pass the checks below for
  // the wrong reason.
  ASSERT_FALSE(run.h.e().input().hitTest(at).empty());
  run.h.touch(Phase::Began, at.x, at.y);
  EXPECT_FALSE(p->getBool("isFocus"));
  run.h.advance(250);
  EXPECT_FLOAT_EQ(p->xScale, 0.25f) << "not lifted";
  run.h.touch(Phase::Moved, at.x + 60, at.y + 60);
  run.h.touch(Phase::Ended, at.x + 60, at.y + 60);
  run.land();
  EXPECT_EQ(p->getInt("fieldpos"), 0);
  // Where the fly-in put it, not where the finger went: tapping it now lifts it.
  run.h.advance(450);
  const Point g = run.grip(p);
  run.h.touch(Phase::Began, g.x, g.y);
  EXPECT_TRUE(p->getBool("isFocus"));
  run.h.touch(Phase::Ended, g.x, g.y);
}

size_t cheers(PuzzleRun& run) {
  size_t n = 0;
  for (const auto& file : run.h.sounds()) n += file.rfind("kids0", 0) == 0;
  return n;
}

// Quick taps on piece k: the first only starts the series, each further one turns it.
void turnTimes(PuzzleRun& run, int k, int turns) {
  run.h.advance(450);
  run.tap(k);
  for (int i = 0; i < turns; ++i) {
    run.h.advance(100);
    run.tap(k);
  }
  run.h.advance(500);
}

struct BlockCase {
  const char* what;
  int fieldOf[4];  // where pieces 1 to 4 are dropped
  int turnsOfLast;
};

class Blocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Blocks, WrongOrTurnedPieceBlocksCompletion) {
  const auto c = GetParam();
  PuzzleRun run;
  run.land();
  turnTimes(run, 4, c.turnsOfLast);
  for (int k = 1; k <= 4; ++k) {
    run.h.advance(450);
    // fieldOf is indexed from 0: in "swapped" piece 3 goes to fieldOf[2] = 4 and piece 4 to field
    // 3.
    run.drag(k, designField(1, c.fieldOf[k - 1]));
  }
  // A solved board cheers about 600 ms after the last release, so a full second of silence shows
  // that this one did not count as solved.
  run.h.advance(1000);
  for (const auto& p : run.pieces()) {
    EXPECT_EQ(p->getInt("fieldpos"), c.fieldOf[p->getInt("num") - 1]) << c.what;
    EXPECT_TRUE(p->hasTouchHandler()) << c.what;
  }
  EXPECT_EQ(cheers(run), 0u);
}

INSTANTIATE_TEST_SUITE_P(Board, Blocks,
                         ::testing::Values(BlockCase{"swapped", {1, 2, 4, 3}, 0},
                                           BlockCase{"turned", {1, 2, 3, 4}, 1},
                                           BlockCase{"turned_twice", {1, 2, 3, 4}, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Board, TurnThatMakesTheLastPieceUprightCompletesAtTheReleaseOnce) {
  PuzzleRun run;
  run.land();
  turnTimes(run, 4, 3);
  // solve would turn piece 4 upright before placing it, so it is left out here and dropped by hand
  // with its three turns, at direction 4.
  run.solve(4);
  run.h.advance(450);
  run.drag(4, designField(1, 4));  // three quarters round: one turn short
  run.h.advance(300);
  ASSERT_EQ(run.piece(4)->getInt("direction"), 4);
  ASSERT_EQ(run.piece(4)->getInt("fieldpos"), 4);
  ASSERT_TRUE(run.piece(4)->hasTouchHandler());

  run.h.advance(450);
  run.tap(4);
  run.h.advance(100);
  // The second quick release turns direction 4 round to 1 and completes the board. A tap does not
  // advance the clock, so the time read next is that of the release.
  run.tap(4);
  const engine::Ms solvedAt = run.h.e().now();
  for (const auto& p : run.pieces())
    EXPECT_FALSE(p->hasTouchHandler()) << "stopped at the release itself";
  EXPECT_FALSE(run.byFile("difficultybutton.png")->hasTouchHandler());

  run.h.advance(1900);
  EXPECT_EQ(cheers(run), 1u);
  for (const auto& e : run.h.events<engine::events::Sound>()) {
    if (e.file.rfind("kids0", 0) != 0) continue;
    // One frame lasts about 16.7 ms, so the 17 ms window admits the first frame at or after 600
    // ms.
    EXPECT_GE(e.t, solvedAt + 600);
    EXPECT_LT(e.t, solvedAt + 600 + 17)
        << "the cheer counts from the release, not from the turn's end";
  }
  size_t stars = 0;
  for (int n = 1; n <= 7; ++n) stars += run.h.images("star" + std::to_string(n) + ".png").size();
  EXPECT_EQ(stars, 30u) << "three bursts of ten by 1900 ms: one reward, not two";
}

TEST(Board, StartsTurnedOnlyWhenRotationIsExactlyTrue) {
  for (std::optional<bool> rot :
       {std::optional<bool>{}, std::optional<bool>{false}, std::optional<bool>{true}}) {
    // The pieces are read right after entry, before they land, so these are their starting
    // directions. Variant 3 offers sixteen of them, and the seed is fixed.
    PuzzleRun run({.variant = 3, .rotvalue = rot});
    int turned = 0;
    for (const auto& p : run.pieces()) {
      const int d = p->getInt("direction");
      EXPECT_FLOAT_EQ(p->rotation, 90.0f * static_cast<float>(d - 1));
      EXPECT_EQ(p->getNumber("rotpos"), 90.0 * (d - 1));
      turned += d != 1;
    }
    // An empty optional compares unequal to true, so unset and false both take the else branch.
    if (rot == true)
      EXPECT_GT(turned, 0);
    else
      EXPECT_EQ(turned, 0);
  }
}

TEST(Board, MotifComesFromTheHandOverRecordAndAStrayOneShowsTheFirst) {
  const std::pair<std::optional<int>, int> cases[] = {
      {7, 7}, {10, 10}, {std::nullopt, 1}, {0, 1}, {11, 1}};
  for (const auto& [levelVar, shown] : cases) {
    PuzzleRun run({.motif = levelVar});
    const std::string n = std::to_string(shown);
    EXPECT_EQ(run.h.images("motive_" + n + ".jpg").size(), 4u) << levelVar.value_or(-1);
    EXPECT_EQ(run.h.images("motive_" + n + "_goal.jpg").size(), 1u) << levelVar.value_or(-1);
  }
}

TEST(Board, SolvesWithRotationOnInEveryVariant) {
  for (int variant = 1; variant <= 3; ++variant) {
    PuzzleRun run({.variant = variant, .rotvalue = true, .seed = 3});
    run.land();
    // solve turns each piece upright before dropping it; a piece at direction 2 needs (5 - 2) % 4
    // = 3 turns.
    run.solve();
    for (const auto& p : run.pieces()) {
      EXPECT_EQ(p->getInt("fieldpos"), p->getInt("num"));
      EXPECT_EQ(p->getInt("direction"), 1);
      EXPECT_FALSE(p->hasTouchHandler()) << "puzzle_" << variant << " solved";
    }
  }
}

}  // namespace
}  // namespace tilly::testing
