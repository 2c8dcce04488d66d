// The control bar's tab: the bar slides away and back, and while it is away the canvas
// takes every touch where the buttons stood.
#include <gtest/gtest.h>

#include "tests/game/coloringbook/colouring_book.hpp"

namespace tilly::testing {
namespace {

// The tab is found by its alpha, and exactly one match is required before tab[0] is read. A failed
// ASSERT leaves only this helper; the calling test runs on.
void tapTab(ColouringBook& book) {
  // The tab is the nearly invisible strip above the bar's top edge.
  auto tab = book.h.find([](const engine::DisplayObject& o) {
    return o.kind() == engine::Kind::Rect && o.alpha < 0.02f;
  });
  ASSERT_EQ(tab.size(), 1u);
  book.tapAt(tab[0]->contentCentre());
}

TEST(Bar, WithTheBarHiddenATouchWhereAButtonStoodPaints) {
  ColouringBook book;
  book.openBoard();
  const char* buttons[] = {"exitBtn.png",   "clearBtn.png", "saveBtn.png",   "undoBtn.png",
                           "pencilBtn.png", "brushBtn.png", "eraserBtn.png", "bucketBtn.png"};
  // The centres are taken while the bar is up, because the button images move with it and would
  // give other places afterwards.
  std::vector<engine::Point> spots;
  for (const char* b : buttons) spots.push_back(book.centre(kImages + b));
  tapTab(book);
  book.h.advance(400);
  // Counted after the tab's own click, so that any later click must come from a button that still
  // takes touches.
  const size_t clicks = book.clicks();
  for (size_t i = 0; i < spots.size(); ++i) {
    const size_t before = book.strokes().size();
    book.paintDot(spots[i].x, spots[i].y);
    EXPECT_EQ(book.strokes().size(), before + 1) << buttons[i];
  }
  EXPECT_EQ(book.clicks(), clicks);
  EXPECT_EQ(book.alert(), nullptr);
  // A pencil still in reach would have turned the colour black, as the next test shows.
  EXPECT_TRUE(sameColour(book.probe().colour, {255, 140, 25, 255}));  // still the brush
}

TEST(Bar, SlidesDownAndBackAndASecondReleaseDuringTheSlideOnlyClicks) {
  ColouringBook book;
  book.openBoard();
  auto& bar = book.barLayer();
  const size_t clicks = book.clicks();
  tapTab(book);
  // At 100 the bar is still moving; the further 300 below completes the slide.
  book.h.advance(100);
  tapTab(book);  // mid-slide
  EXPECT_EQ(book.clicks(), clicks + 2);
  book.h.advance(300);
  EXPECT_FLOAT_EQ(bar.y, 82);
  EXPECT_FLOAT_EQ(bar.alpha, 0.75f);
  // A slide back that was merely queued by the second release would show in this extra time.
  book.h.advance(1000);
  EXPECT_FLOAT_EQ(bar.y, 82);  // the second release did not send it back
  for (const char* b :
       {"exitBtn.png", "clearBtn.png", "saveBtn.png", "undoBtn.png", "brushsizeBG.png"})
    EXPECT_FALSE(book.button(b)->effectivelyVisible()) << b;
  EXPECT_FALSE(book.button("pencilBtn.png")->effectivelyVisible());
  // Only the top 16 units of the bar stay on the screen.
  const auto barImage = book.button("bottomBar.png");
  // Taking 49 from the image's centre gives its top edge, which must be at 304, so the centre is
  // at 353.
  EXPECT_FLOAT_EQ(barImage->contentCentre().y - 49, 320 - 16);

  tapTab(book);
  book.h.advance(400);
  EXPECT_FLOAT_EQ(bar.y, 0);
  EXPECT_FLOAT_EQ(bar.alpha, 1);
  for (const char* b :
       {"exitBtn.png", "clearBtn.png", "saveBtn.png", "undoBtn.png", "brushsizeBG.png"})
    EXPECT_FLOAT_EQ(book.button(b)->alpha, 1) << b;
  book.tapButton("pencilBtn.png");
  EXPECT_TRUE(sameColour(book.probe().colour, {0, 0, 0, 255}));
}

TEST(Bar, ClearingAsksFirstAndRemovesOnlyThePaint) {
  // The answer is the button's place in the alert counted from 1: 1 is OK, 2 is Cancel. The drag
  // leaves nine marks, so Cancel must find all nine and OK none. Either way the motif's line art
  // and the colour picked from target 9 stay.
  for (int answer : {1, 2}) {
    SCOPED_TRACE(answer == 1 ? "OK" : "Cancel");
    ColouringBook book;
    book.openBoard(4);
    book.h.drag(100, 100, 200, 150, 4);
    book.tapTarget(9);
    book.tapButton("clearBtn.png");
    ASSERT_NE(book.alert(), nullptr);
    EXPECT_EQ(book.alert()->title, "Warning");
    EXPECT_EQ(book.alert()->message,
              "You are about to delete your image, are you sure you want to continue?");
    EXPECT_EQ(book.alert()->buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_FLOAT_EQ(book.button("clearBtn.png")->alpha, 1);
    book.answer(answer);
    EXPECT_EQ(book.strokes().size(), answer == 1 ? 0u : 9u);
    EXPECT_EQ(book.lineArt().numChildren(), 1u);
    EXPECT_TRUE(sameColour(book.probe().colour, {0, 155, 247, 255}));
  }
}

}  // namespace
}  // namespace tilly::testing
