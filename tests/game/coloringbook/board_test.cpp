// Every page remembered: what a child painted on a page is there again, pixel for pixel,
// when the page is opened again, however the book was left.
#include "game/coloringbook/board.hpp"

#include <gtest/gtest.h>

#include "engine/render/renderer.hpp"
#include "game/coloringbook/page_record.hpp"
#include "tests/game/coloringbook/colouring_book.hpp"

namespace tilly::testing {
namespace {

// The frame's rows between content y 62 and 188: the canvas, clear of every button.
std::vector<uint8_t> canvasRows(ColouringBook& book) {
  auto& e = book.h.e();
  auto pixels = e.renderer()->capture(e.drawList());
  EXPECT_TRUE(pixels);
  if (!pixels) return {};
  const float scale = e.stage.scale();
  const auto row = static_cast<size_t>(pixels->width) * 4;
  const auto top = static_cast<size_t>(62 * scale), bottom = static_cast<size_t>(188 * scale);
  return {pixels->rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
          pixels->rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row)};
}

// A bit of everything a page holds: strokes in two colours, a fill, paper rubbed white.
void paintSomething(ColouringBook& book) {
  book.h.drag(100, 80, 220, 150, 6);
  book.tapTarget(9);
  book.h.drag(300, 70, 380, 170, 5);
  book.tapButton("bucketBtn.png");
  book.tapAt({160, 170});
  book.tapButton("eraserBtn.png");
  book.h.drag(120, 100, 260, 110, 4);
}

void leaveByExit(ColouringBook& book) {
  book.tapButton("exitBtn.png");
  book.answer(1);
  ASSERT_TRUE(book.h.runUntilScene("slidemenu"));
}

void comeBack(ColouringBook& book, int motif) {
  book.h.goTo("coloringbook.drawing");
  book.openBoard(motif);
}

TEST(KeptPage, LeftByTheExitQuestionOpensAgainPixelForPixel) {
  for (int motif : {3, 0}) {
    SCOPED_TRACE(motif);
    ColouringBook book;
    book.openBoard(motif);
    paintSomething(book);
    book.h.advance(100);
    const auto before = canvasRows(book);
    const size_t marks = book.strokes().size();
    leaveByExit(book);
    comeBack(book, motif);
    EXPECT_EQ(book.strokes().size(), marks);
    EXPECT_TRUE(canvasRows(book) == before) << "the page shows other pixels";
  }
}

TEST(KeptPage, EachPageKeepsItsOwnDrawing) {
  ColouringBook book;
  book.openBoard(2);
  book.paintDot(200, 100);
  leaveByExit(book);
  comeBack(book, 5);
  EXPECT_TRUE(book.strokes().empty()) << "page 5 was never painted";
  book.h.drag(100, 100, 200, 120, 3);
  const size_t five = book.strokes().size();
  leaveByExit(book);
  comeBack(book, 2);
  EXPECT_EQ(book.strokes().size(), 1u);
  leaveByExit(book);
  comeBack(book, 5);
  EXPECT_EQ(book.strokes().size(), five);
}

TEST(KeptPage, TheBinGivesAFreshPageAndUndoBringsItBack) {
  ColouringBook book;
  book.openBoard(4);
  paintSomething(book);
  book.tapButton("clearBtn.png");
  book.answer(1);
  leaveByExit(book);
  comeBack(book, 4);
  EXPECT_TRUE(book.strokes().empty()) << "the bin's fresh page is what is kept";

  book.paintDot(200, 100);
  book.tapButton("clearBtn.png");
  book.answer(1);
  book.tapButton("undoBtn.png");
  leaveByExit(book);
  comeBack(book, 4);
  EXPECT_EQ(book.strokes().size(), 1u) << "undo after the bin is kept too";
}

TEST(KeptPage, ABadRecordOpensBlankAndSaysSoOnce) {
  ColouringBook book;
  std::string why;
  ASSERT_TRUE(book.h.game().services().platform().writePage("page6", "rubbish", &why));
  ::testing::internal::CaptureStderr();
  book.openBoard(6);
  leaveByExit(book);
  comeBack(book, 6);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(book.strokes().empty());
  size_t lines = 0;
  for (size_t at = said.find("page6"); at != std::string::npos; at = said.find("page6", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << said;
  // Nothing was painted, so the bad record was never replaced; painting replaces it.
  book.paintDot(100, 100);
  leaveByExit(book);
  comeBack(book, 6);
  EXPECT_EQ(book.strokes().size(), 1u);
}

TEST(KeptPage, AFullDiskKeepsThePlayGoingAndSaysSoOnce) {
  engine::HeadlessOptions o;
  o.pagesOk = false;
  ColouringBook book(o);
  book.openBoard(1);
  ::testing::internal::CaptureStderr();
  paintSomething(book);
  book.h.game().services().finishPageWrites();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_GT(book.strokes().size(), 10u) << "painting goes on";
  const auto first = said.find("cannot keep the drawing");
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("cannot keep the drawing", first + 1), std::string::npos) << said;
}

}  // namespace
}  // namespace tilly::testing
