#include "game/slidemenu/book_button.hpp"

#include <gtest/gtest.h>

#include "engine/display/display.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

constexpr engine::Ms kArmed = 2200 + 600 + 1;  // its pause, its fade-in, the arming timer
constexpr engine::Point kAt{52, 180.5f};

struct BookRun {
  testing::Harness h{testing::logicOnly(), 1, false};
  std::shared_ptr<engine::Group> view = h.e().display().newGroup();
  MenuSounds sounds;
  BookButton book{h.game(), *view, sounds};
  int opened = 0;
  BookRun() {
    sounds.load(h.e().audio());
    book.onOpen = [this] { ++opened; };
    book.make();
  }
  ~BookRun() {
    book.remove();
    sounds.release(h.e().audio());
    Game::remove(view);
  }
  void tap() { h.tap(kAt.x, kAt.y); }
};

// A puzzle is launching: the book is off for good, and the parents' area closing (a
// reattach) must not bring it back, armed or not yet.
TEST(BookButton, OffForGoodStaysOffThroughAReattach) {
  for (const engine::Ms offAt : {1000.0, kArmed + 100}) {
    BookRun run;
    run.h.advance(offAt);
    run.book.detach();
    run.book.detachForGood();
    run.book.reattach();
    run.h.advance(kArmed);
    EXPECT_FALSE(run.book.button()->hasTouchHandler()) << offAt;
    run.tap();
    EXPECT_EQ(run.opened, 0) << offAt;
    EXPECT_FALSE(run.book.busy()) << offAt;
  }
}

// Set aside it rests; once opening, a second tap while the click sounds opens nothing more.
TEST(BookButton, DetachedItRestsAndOnceOpeningItIgnoresTaps) {
  BookRun run;
  run.h.advance(kArmed);
  run.book.detach();
  run.tap();
  EXPECT_EQ(run.opened, 0);
  run.book.reattach();
  run.tap();
  EXPECT_EQ(run.opened, 1);
  EXPECT_TRUE(run.book.busy());
  EXPECT_TRUE(run.book.catcher());
  run.tap();  // the shield over everything takes it
  EXPECT_EQ(run.opened, 1);
}

}  // namespace
}  // namespace tilly
