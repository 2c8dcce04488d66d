// Undo on the board: strokes, fills and the bin taken back one per tap, back to the empty
// page and no further, and a picture saved after undo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/display/paint_layer.hpp"
#include "tests/game/coloringbook/colouring_book.hpp"

namespace tilly::testing {
namespace {

// What the automation's state reports as "undo".
std::string undoState(ColouringBook& book) { return std::to_string(book.h.game().undoSteps); }

// Returned by value, so a snapshot taken before a step stays as it was while the layer goes on
// changing.
std::vector<engine::StrokeMark> marksOf(ColouringBook& book) { return book.strokes().marks(); }

// Compares the floats exactly, without a tolerance: undo has to give back the very marks that were
// there, in the same order.
bool same(const std::vector<engine::StrokeMark>& a, const std::vector<engine::StrokeMark>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].dx != b[i].dx || a[i].dy != b[i].dy ||
        a[i].width != b[i].width || !sameColour(a[i].colour, b[i].colour) ||
        a[i].segment != b[i].segment)
      return false;
  return true;
}

TEST(Undo, TakesBackStrokesAFillAndTheBinOneAtATime) {
  ColouringBook book;
  book.openBoard(4);
  EXPECT_EQ(undoState(book), "0");
  // seen[k] holds the marks as they were with k steps on the undo, so the blank page comes first
  // at index 0. The bin's own result is not stored, only checked to be empty, which leaves four
  // entries for four steps.
  std::vector<std::vector<engine::StrokeMark>> seen{marksOf(book)};
  book.h.drag(100, 100, 160, 130, 4);
  seen.push_back(marksOf(book));
  book.paintDot(300, 80);
  seen.push_back(marksOf(book));
  book.tapButton("bucketBtn.png");
  book.tapAt({120, 60});
  seen.push_back(marksOf(book));
  book.tapButton("clearBtn.png");
  book.answer(1);
  EXPECT_TRUE(book.strokes().empty());
  EXPECT_EQ(undoState(book), "4");

  // The test compares before it decrements, so the body runs with back = 3, 2, 1, 0 and the
  // unsigned counter never wraps inside it. The first undo takes back the bin: it must show
  // seen[3], the page with the fill, and report 3 steps left.
  for (size_t back = seen.size(); back-- > 0;) {
    SCOPED_TRACE(back);
    const size_t clicks = book.clicks();
    book.tapButton("undoBtn.png");
    EXPECT_EQ(book.clicks(), clicks + 1);
    EXPECT_TRUE(same(marksOf(book), seen[back]));
    EXPECT_EQ(undoState(book), std::to_string(back));
  }
  // At the empty page the button does nothing, not even click.
  const size_t clicks = book.clicks();
  book.tapButton("undoBtn.png");
  EXPECT_EQ(book.clicks(), clicks);
  EXPECT_TRUE(book.strokes().empty());
  EXPECT_EQ(undoState(book), "0");
  EXPECT_EQ(book.alert(), nullptr);
}

TEST(Undo, TheBinOnAnEmptyPageIsNoStep) {
  ColouringBook book;
  book.openBoard();
  book.tapButton("clearBtn.png");
  book.answer(1);
  EXPECT_EQ(undoState(book), "0");
  // Cancel keeps the strokes and adds no step either.
  book.paintDot(200, 100);
  book.tapButton("clearBtn.png");
  book.answer(2);
  // The one step is the dot painted above.
  EXPECT_EQ(undoState(book), "1");
}

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Undo, APictureSavedAfterUndoIsThePictureBeforeTheStep) {
  for (bool fill : {false, true}) {
    SCOPED_TRACE(fill ? "a fill taken back" : "a stroke taken back");
    ColouringBook book;
    book.openBoard(2);
    book.h.drag(120, 80, 200, 140, 5);
    book.save();
    book.answer(1);
    if (fill) {
      book.tapButton("bucketBtn.png");
      book.tapAt({100, 200});
    } else {
      book.h.drag(260, 90, 330, 180, 5);
    }
    book.tapButton("undoBtn.png");
    book.save();
    book.answer(1);
    const auto& files = book.h.backend().savedFiles();
    ASSERT_EQ(files.size(), 2u);
    const std::string before = contents(files[0]), after = contents(files[1]);
    // Two unreadable files would both come back empty and compare equal, so the first is checked
    // for content.
    EXPECT_FALSE(before.empty());
    EXPECT_TRUE(before == after);
  }
}

}  // namespace
}  // namespace tilly::testing
