// The colouring menu shows each page as the child left it, and the picture of it is no
// obstacle to opening the page.
#include "game/coloringbook/page_thumbnail.hpp"

#include <gtest/gtest.h>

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
  leaveAndComeBack(book);
  EXPECT_EQ(keptPagesShown(book), std::vector<int>{3});
  // Over the button, inside its frame, with the paint in it.
  auto thumb = book.h.find(
      [](const engine::DisplayObject& o) { return o.getString("name") == "keptpage"; })[0];
  const auto button = book.button("motiveBtn3.png");
  EXPECT_NEAR(thumb->contentCentre().x, button->contentCentre().x, 0.5);
  EXPECT_NEAR(thumb->contentCentre().y, button->contentCentre().y, 0.5);
  const auto inside = book.h.find(
      [&](const engine::DisplayObject& o) { return o.kind() == engine::Kind::PaintLayer; });
  ASSERT_EQ(inside.size(), 2u) << "the board's strokes and the picture's";

  // A tap on the picture opens the page.
  book.openBoard(3);
  EXPECT_EQ(book.strokes().size() > 0, true);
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
