// The child's own drawing as a puzzle, through the real program: painted and saved in the
// colouring book, it comes back as a card after the motifs, and solved, its tiles show
// the drawing's own pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/sdl/surfaces.hpp"
#include "engine/image/picture_cut.hpp"
#include "tests/e2e/child.hpp"
#include "tests/e2e/own_steps.hpp"
#include "tests/e2e/solving.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;
using engine::json::Value;

TEST(OwnPuzzleThroughTheProtocol, ASavedDrawingIsSolvedAndItsTilesShowTheDrawing) {
  char pattern[] = "/tmp/tilly-own-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  {
    Child r({"--save-dir", dir});
    ASSERT_TRUE(r.waitFor("slidemenu", 20000));
    EXPECT_EQ(r.ownPictures(), 0);

    // A stroke across a motif of the colouring book, saved.
    ASSERT_TRUE(paintAndSave(r));
    r.advance(300);
    ASSERT_EQ(r.saves.size(), 1u);
    const std::string drawing = text(r.saves[0], "file");
    r.send(R"({"cmd":"alert","button":1})");

    // Back to the menu, where the drawing is the card after the ten motifs.
    ASSERT_TRUE(leaveTheBook(r));
    EXPECT_EQ(r.ownPictures(), 1);
    ASSERT_TRUE(startTheFirstOwnPuzzle(r));
    EXPECT_EQ(number(r.send(R"({"cmd":"state"})"), "levelVar"), 11);
    r.advance(kLanded + 100);

    // Every tile into its field, turned upright first, until the tiles stop taking
    // touches: the puzzle is solved.
    std::string tiles;
    {
      std::vector<const Value*> loose;
      const Value root = r.tree();
      all(
          root, [](const Value& n) { return n.get("fields")->get("fieldpos") && flag(n, "touch"); },
          loose);
      ASSERT_FALSE(loose.empty());
      tiles = text(*loose.back(), "image");
    }
    solvePuzzle(r, 1, true, [&] { return allTilesPlaced(r); });
    EXPECT_NE(tiles.find("/pictures/d-"), std::string::npos) << tiles;

    // Once the last tile has snapped, before the first stars: the board is the middle
    // square of the drawing.
    r.advance(250);
    const std::string shot = r.tilly.dir() + "/solved.png";
    r.send(R"({"cmd":"screenshot","file":")" + shot + R"("})");
    auto screen = engine::readPicture(shot), saved = engine::readPicture(drawing);
    ASSERT_TRUE(screen && saved);
    // The board is 312 units square at two pixels a unit; the drawing is the 960 x 640
    // screen, whose middle square the puzzle was cut from.
    const auto board = cut(*screen, 168, 8, 624);
    const auto square = engine::resized(cut(*saved, 160, 0, 640), 624, 624);
    EXPECT_LT(meanDifference(board, square), 6);
    // and not just any picture: the drawing turned by a quarter differs plainly.
    EXPECT_GT(meanDifference(board, engine::upright(square, 6)), 12);
    if (::testing::Test::HasFailure()) {
      std::error_code ec;
      fs::copy_file(shot, "/tmp/own-puzzle-solved.png", fs::copy_options::overwrite_existing, ec);
    }
    r.advance(500);
    EXPECT_EQ(r.cheers, 1) << "the reward follows as after any puzzle";
    r.send(R"({"cmd":"quit"})");
    EXPECT_EQ(r.tilly.wait(), 0);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tilly::testing
