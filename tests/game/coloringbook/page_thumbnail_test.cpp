// The colouring menu shows each page as the child left it, and the picture of it is no
// obstacle to opening the page.
#include "game/coloringbook/page_thumbnail.hpp"

#include <gtest/gtest.h>

#include "game/coloringbook/board.hpp"
#include "game/coloringbook/page_record.hpp"
#include "game/coloringbook/page_thumbnail_record.hpp"
#include "tests/game/coloringbook/colouring_book.hpp"

namespace tilly::testing {
namespace {

std::vector<int> keptPagesShown(ColouringBook& book) {
  std::vector<int> out;
  for (const auto& o : book.h.find(
           [](const engine::DisplayObject& o) { return o.getString("name") == "keptpage"; }))
    out.push_back(o->getInt("id"));
  return out;
}

void leaveAndComeBack(ColouringBook& book) {
  book.tapButton("exitBtn.png");
  book.answer(1);
  ASSERT_TRUE(book.h.runUntilScene("slidemenu"));
  book.h.goTo("coloringbook.drawing");
}

TEST(KeptPageInTheMenu, APaintedPageShowsItsDrawingOnItsButton) {
  ColouringBook book;
  EXPECT_TRUE(keptPagesShown(book).empty()) << "a fresh book shows its motifs";
  book.openBoard(3);
  book.h.drag(100, 100, 300, 150, 5);
  book.h.advance(100);  // drawn, so the page's picture is kept as it is left
  leaveAndComeBack(book);
  EXPECT_EQ(keptPagesShown(book), std::vector<int>{3});
  // Over the button, inside its frame, with the paint in it.
  auto thumb = book.h.find(
      [](const engine::DisplayObject& o) { return o.getString("name") == "keptpage"; })[0];
  const auto button = book.button("motiveBtn3.png");
  EXPECT_NEAR(thumb->contentCentre().x, button->contentCentre().x, 0.5);
  EXPECT_NEAR(thumb->contentCentre().y, button->contentCentre().y, 0.5);
  // The small picture kept with the page, not its marks drawn again.
  const auto layers = book.h.find(
      [&](const engine::DisplayObject& o) { return o.kind() == engine::Kind::PaintLayer; });
  EXPECT_EQ(layers.size(), 1u) << "the board's own only";
  const auto paint = book.h.find([](const engine::DisplayObject& o) {
    for (const auto* up = o.parent(); up; up = up->parent())
      if (up->getString("name") == "keptpage")
        return o.kind() == engine::Kind::Image && static_cast<const engine::Image&>(o).texture() &&
               static_cast<const engine::Image&>(o).texture()->file == "pixels";
    return false;
  });
  ASSERT_EQ(paint.size(), 1u);
  // Painted where the stroke went (content (200, 125)), clear where nothing was.
  auto small = book.h.game().services().readPage("page3thumb");
  ASSERT_TRUE(small);
  auto pixels = colouring::decodeThumbnail(*small);
  ASSERT_TRUE(pixels);
  auto alphaAt = [&](float x, float y) {
    const int px = static_cast<int>(x / 480 * pixels->width);
    const int py = static_cast<int>(y / 320 * pixels->height);
    return pixels->rgba[(static_cast<size_t>(py) * pixels->width + px) * 4 + 3];
  };
  EXPECT_EQ(alphaAt(200, 125), 255);
  EXPECT_EQ(alphaAt(400, 280), 0);

  // A tap on the picture opens the page.
  book.openBoard(3);
  EXPECT_EQ(book.strokes().size() > 0, true);
}

// Pages kept before there were small pictures are drawn from their marks: a slice a
// frame, so the menu's first frame waits for none of them.
TEST(KeptPageInTheMenu, PagesWithoutASmallPictureAreDrawnOverFrames) {
  ColouringBook book;
  std::vector<engine::StrokeMark> marks;
  for (int i = 0; i < 5000; ++i)
    marks.push_back({100 + static_cast<float>(i % 200), 100, 0, 0, 8, {200, 20, 20, 255}, false});
  const std::string record = colouring::encodePage(marks);
  auto& platform = book.h.game().services().platform();
  std::string why;
  for (const char* page : {"page2", "page5"}) ASSERT_TRUE(platform.writePage(page, record, &why));
  book.h.goTo("slidemenu");
  book.h.goTo("coloringbook.drawing");
  const auto laid = [&] {
    std::vector<size_t> counts;
    for (const auto& o : book.h.find(
             [](const engine::DisplayObject& o) { return o.kind() == engine::Kind::PaintLayer; }))
      if (o->parent() && o->parent()->parent() &&
          o->parent()->parent()->getString("name") == "keptpage")
        counts.push_back(static_cast<const engine::PaintLayer&>(*o).size());
    return counts;
  };
  EXPECT_EQ(keptPagesShown(book), (std::vector<int>{2, 5}));
  const size_t most = colouring::Board::kReplayMarksPerFrame;
  EXPECT_EQ(laid(), (std::vector<size_t>{most, 0}));
  book.h.advance(16);
  EXPECT_EQ(laid(), (std::vector<size_t>{5000, 2 * most - 5000}));
  book.h.advance(200);
  EXPECT_EQ(laid(), (std::vector<size_t>{5000, 5000}));
}

TEST(KeptPageInTheMenu, ABinnedPageShowsItsMotifAgain) {
  ColouringBook book;
  book.openBoard(7);
  book.paintDot(200, 100);
  book.tapButton("clearBtn.png");
  book.answer(1);
  leaveAndComeBack(book);
  EXPECT_TRUE(keptPagesShown(book).empty());
}

}  // namespace
}  // namespace tilly::testing
