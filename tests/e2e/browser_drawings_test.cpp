// The child's drawings in the browser: a drawing saved (a download, or a share sheet
// closed without keeping it) stays in the browser as a puzzle, solved with its own pixels,
// there after a reload, printed from the pictures page and taken away there. Skipped
// without the browser.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/sdl/surfaces.hpp"
#include "engine/image/picture_cut.hpp"
#include "game/shared/own_pictures.hpp"
#include "tests/e2e/browser_page.hpp"
#include "tests/e2e/child.hpp"
#include "tests/e2e/own_steps.hpp"
#include "tests/e2e/solving.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace tilly::testing {
namespace {

// The pictures page's control named `name` for the drawing (fields.id "d-...").
std::optional<engine::Point> forTheDrawing(Child& r, const std::string& name) {
  std::vector<const Value*> found;
  const Value root = r.tree();
  all(
      root,
      [&](const Value& n) {
        const Value* f = n.get("fields");
        return f && text(*f, "name") == name && text(*f, "id").rfind("d-", 0) == 0 &&
               flag(n, "touch");
      },
      found);
  if (found.empty()) return std::nullopt;
  return centre(*found.back());
}

bool startAgain(Child& r) {
  if (!flag(r.send(R"({"cmd":"reload"})"), "ok")) return false;
  r.scene.clear();
  return r.waitFor("slidemenu", 20000);
}

TEST(BrowserDrawings, ASavedDrawingIsSolvedKeptPrintedAndTakenAway) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  TempFolder dir("tilly-web-drawing");
  Child r({"--save-dir", dir.path});
  ASSERT_TRUE(r.waitFor("slidemenu", 20000));
  EXPECT_EQ(r.ownPictures(), 0);
  ASSERT_TRUE(paintAndSave(r));
  ASSERT_TRUE(framesUntil(r, [&] { return !r.saves.empty() && !r.alerts.empty(); }));
  ASSERT_TRUE(flag(r.saves[0], "ok"));
  const std::string drawing = text(r.saves[0], "file");  // the download
  EXPECT_NE(text(r.alerts.back(), "message").find("downloaded"), std::string::npos);
  r.send(R"({"cmd":"alert","button":1})");

  // The card after the ten motifs; solved, the board is the drawing's middle square.
  ASSERT_TRUE(leaveTheBook(r));
  EXPECT_EQ(r.ownPictures(), 1);
  ASSERT_TRUE(startTheFirstOwnPuzzle(r));
  EXPECT_EQ(number(r.send(R"({"cmd":"state"})"), "levelVar"), 11);
  r.advance(kLanded + 100);
  solvePuzzle(r, 1, true, [&] { return allTilesPlaced(r); });
  r.advance(250);
  const std::string shot = r.tilly.dir() + "/solved.png";
  r.send(R"({"cmd":"screenshot","file":")" + shot + R"("})");
  auto screen = engine::readPicture(shot), saved = engine::readPicture(drawing);
  ASSERT_TRUE(screen && saved);
  ASSERT_EQ(saved->width, 960);
  const auto board = cut(*screen, 168, 8, 624);
  const auto square = engine::resized(cut(*saved, 160, 0, 640), 624, 624);
  EXPECT_LT(meanDifference(board, square), 6);
  EXPECT_GT(meanDifference(board, engine::upright(square, 6)), 12) << "the drawing, not any";
  if (::testing::Test::HasFailure()) {
    std::error_code ec;
    std::filesystem::copy_file(shot, "/tmp/browser-drawing-solved.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  r.advance(500);
  EXPECT_EQ(r.cheers, 1) << "the reward follows as after any puzzle";

  // Kept in the browser's storage: there after the page starts again, and printed from the
  // pictures page as the sheet of the drawing.
  ASSERT_TRUE(startAgain(r));
  EXPECT_EQ(r.ownPictures(), 1);
  ASSERT_TRUE(openPicturesPage(r));
  auto print = forTheDrawing(r, "print");
  ASSERT_TRUE(print);
  r.tap(*print);
  const std::string handed = dir.at("handed.png");
  ASSERT_TRUE(framesUntil(r, [&] {
    return number(r.send(R"({"cmd":"printed","file":")" + handed + R"("})"), "prints") >= 1;
  })) << "nothing went to the print dialog";
  auto sheet = engine::readPicture(handed);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->width, OwnPictures::kPrintWidth);
  EXPECT_EQ(sheet->height, OwnPictures::kPrintHeight);
  // The drawing across the sheet inside its margin: 2200 x 1466 from (100, 117).
  const auto shown = engine::resized(engine::cutOut(*sheet, 100, 117, 2200, 1466), 960, 640);
  EXPECT_LT(meanDifference(shown, *saved), 6);

  // Taken away for good.
  auto cross = forTheDrawing(r, "removedrawing");
  ASSERT_TRUE(cross);
  r.tap(*cross);
  r.advance(100);
  EXPECT_EQ(r.ownPictures(), 0);
  EXPECT_FALSE(forTheDrawing(r, "print"));
  ASSERT_TRUE(startAgain(r));
  EXPECT_EQ(r.ownPictures(), 0);
  r.send(R"({"cmd":"quit"})");
  EXPECT_EQ(r.tilly.wait(), 0);
}

TEST(BrowserDrawings, ADrawingWhoseShareWasClosedIsStillAPuzzle) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  Child r({"--fault", "share"});
  ASSERT_TRUE(r.waitFor("slidemenu", 20000));
  ASSERT_TRUE(paintAndSave(r));
  ASSERT_TRUE(framesUntil(r, [&] { return !r.alerts.empty(); }));
  // The word tells what became of the share, and that the drawing is still there.
  EXPECT_EQ(text(r.alerts.back(), "message"),
            "Your drawing could not be saved. It is still here, so you can try again.");
  r.send(R"({"cmd":"alert","button":1})");
  ASSERT_TRUE(leaveTheBook(r));
  EXPECT_EQ(r.ownPictures(), 1);
  r.send(R"({"cmd":"quit"})");
  EXPECT_EQ(r.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
