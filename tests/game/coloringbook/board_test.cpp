// Every page remembered: what a child painted on a page is there again, pixel for pixel,
// when the page is opened again, however the book was left.
#include "game/coloringbook/board.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/display/stage.hpp"
#include "engine/render/renderer.hpp"
#include "game/coloringbook/page_picture.hpp"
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
  const float scale = e.stage().scale();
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

// A long painting's record: dots of several colours and sizes over the canvas, more than
// one frame draws.
std::string longPainting(size_t marks) {
  std::vector<engine::StrokeMark> m;
  for (size_t i = 0; i < marks; ++i) {
    const auto k = static_cast<float>(i);
    m.push_back({60 + std::fmod(k * 7.3f, 360.f),
                 70 + std::fmod(k * 3.1f, 110.f),
                 0,
                 0,
                 6 + static_cast<float>(i % 5) * 4,
                 {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 11), 200, 255},
                 false});
  }
  return colouring::encodePage(m);
}

size_t sayings(const std::string& said, const std::string& what) {
  size_t n = 0;
  for (size_t at = said.find(what); at != std::string::npos; at = said.find(what, at + 1)) ++n;
  return n;
}

// A page opens at once from the picture kept beside its marks; without a picture it can
// use, its marks are laid on a frame at a time and it says so once. Either way the
// drawing shows the pixels it was left with.
TEST(KeptPage, OpensFromItsPictureOrReplaysItsMarksWithTheSamePixels) {
  constexpr size_t kMarks = 12000;
  const std::string record = longPainting(kMarks);
  std::string picture;
  std::vector<uint8_t> left;
  {
    ColouringBook book;
    std::string why;
    ASSERT_TRUE(book.h.game().services().platform().writePage("page7", record, &why));
    book.openBoard(7);
    book.h.advance(1500);  // the page laid on, then its picture kept
    book.h.game().services().finishPageWrites();
    auto kept = book.h.game().services().readPage("page7picture");
    ASSERT_TRUE(kept) << "a page drawn again keeps its picture";
    picture = *kept;
    left = canvasRows(book);
  }
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
    bool fromPicture;
  } cases[] = {
      {"kept", [](std::string&) {}, true},
      {"missing", [](std::string& p) { p.clear(); }, false},
      {"damaged", [](std::string& p) { p[p.size() / 2] ^= 0x40; }, false},
      {"cut short", [](std::string& p) { p.resize(p.size() - 9); }, false},
      {"of another record",
       [](std::string& p) { p = colouring::encodePicture(*colouring::decodePicture(p).pixels, 1); },
       false},
      {"of another screen",
       [](std::string& p) {
         auto pixels = *colouring::decodePicture(p).pixels;
         pixels.width /= 2;
         pixels.bytes.resize(pixels.bytes.size() / 2);
         p = colouring::encodePicture(pixels, colouring::recordHash(longPainting(kMarks)));
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ColouringBook book;
    auto& platform = book.h.game().services().platform();
    std::string why, spoilt = picture;
    c.spoil(spoilt);
    ASSERT_TRUE(platform.writePage("page7", record, &why));
    if (!spoilt.empty()) {
      ASSERT_TRUE(platform.writePage("page7picture", spoilt, &why));
    }
    ::testing::internal::CaptureStderr();
    book.tapMotif(7);
    book.h.advance(17);
    const size_t firstFrame = book.strokes().size();
    book.waitForBoard();
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (c.fromPicture) {
      EXPECT_EQ(firstFrame, kMarks) << "the whole page in the first frame";
      EXPECT_EQ(sayings(said, "page7"), 0u) << said;
    } else {
      EXPECT_LT(firstFrame, kMarks) << "no frame draws every mark";
      EXPECT_EQ(sayings(said, "kept picture of page7"), 1u) << said;
    }
    EXPECT_EQ(book.strokes().size(), kMarks);
    EXPECT_TRUE(canvasRows(book) == left) << "the page shows other pixels";
    // Painted on and taken back, it is drawn from the page as opened, not from nothing.
    book.h.drag(100, 80, 220, 150, 6);
    book.tapButton("undoBtn.png");
    book.h.advance(17);
    EXPECT_TRUE(canvasRows(book) == left);
  }
}

}  // namespace
}  // namespace tilly::testing
