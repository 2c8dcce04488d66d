// The colouring menu and the ways out: choosing a motif, free drawing, the back button,
// the exit question, and coming back to a fresh board.
#include <gtest/gtest.h>

#include "tests/game/coloringbook/colouring_book.hpp"
#include "engine/scene/scene_manager.hpp"

namespace tilly::testing {
namespace {

TEST(Menu, OnlyTheFirstOfTwoMotifReleasesCounts) {
  ColouringBook book;
  book.tapMotif(3);
  book.tapMotif(5);
  EXPECT_EQ(book.clicks(), 1u);
  ASSERT_EQ(book.lineArt().numChildren(), 1u);
  auto& art = static_cast<engine::Image&>(*book.lineArt().child(0));
  EXPECT_EQ(art.file(), kImages + "colorimage3.png");
  EXPECT_EQ(art.blendMode, engine::BlendMode::Multiply);
  EXPECT_EQ(art.contentCentre(), (engine::Point{240, 160}));
  // The flag is read with true as its default, so a motif button that lacks it fails here just
  // like one still active.
  for (const auto& b : book.h.find(
           [](const engine::DisplayObject& o) { return o.getString("name") == "motiveButtons"; }))
    EXPECT_FALSE(b->getBool("active", true));
}

// Probes both sides of the limit: after 1250 ms the layer is still there, after 70 more, 1320 in
// all, it is gone. The same dot is tried each time, so the only difference is the menu on top.
TEST(Menu, AChoiceFadesTheMenuAwayWithin1300Ms) {
  // Motif 0 stands for free drawing, the choice that puts no line art on the board.
  for (int motif : {0, 12}) {
    SCOPED_TRACE(motif == 0 ? "free drawing" : "motif 12");
    ColouringBook book;
    const auto character = book.h.image(kImages + "menucharacter.png");
    if (motif) {
      book.tapMotif(motif);
    } else {
      book.tapFreeDrawing();
    }
    // The character goes at once, while the layer around it is still fading.
    EXPECT_FALSE(character->isVisible);
    EXPECT_EQ(book.lineArt().numChildren(), motif ? 1u : 0u);
    book.h.advance(1250);
    EXPECT_TRUE(book.menuLayer().isVisible);
    // The fading menu still swallows touches.
    book.paintDot(240, 160);
    EXPECT_EQ(book.strokes().size(), 0u);
    book.h.advance(70);
    EXPECT_FALSE(book.menuLayer().isVisible);
    book.paintDot(240, 160);
    EXPECT_EQ(book.strokes().size(), 1u);
  }
}

TEST(Menu, TheCharacterRisesThenBreathes) {
  ColouringBook book;
  const auto character = book.h.image(kImages + "menucharacter.png");
  EXPECT_FLOAT_EQ(character->y, 224);
  book.h.advance(2600);
  EXPECT_FLOAT_EQ(character->y, 160);
  EXPECT_FLOAT_EQ(character->rotation, 5);
  // The scale is expected to swing between 0.97 and 1.01, so low can start at 1 and high at 0 and
  // both are replaced by real samples.
  float low = 1, high = 0;
  // Stepping one frame at a time samples the scale closely enough to catch both turning points;
  // one long advance would show only where the swing happened to end.
  for (int frame = 0; frame < 130; ++frame) {
    book.h.e().step();
    low = std::min(low, character->xScale);
    high = std::max(high, character->xScale);
  }
  EXPECT_NEAR(low, 0.97, 0.005);
  EXPECT_NEAR(high, 1.01, 0.005);
  book.tapFreeDrawing();
  // Compared exactly after half a second, since a breathing animation still running after the
  // choice would have moved the scale.
  const float still = character->xScale;
  book.h.advance(500);
  EXPECT_EQ(character->xScale, still);
}

TEST(Menu, TheBackButtonReactsOnlyOnceFadedInAndBeforeAChoice) {
  struct Case {
    const char* name;
    engine::Ms waitBefore;  // after entering
    bool chooseFirst;
    bool leaves;
  } cases[] = {
      {"still invisible", 50, false, false},
      {"fading in", 300, false, false},
      {"faded in", 450, false, true},
      {"after a motif chosen during the fade-in", 450, true, false},
  };
  // The last case waits 150 ms, chooses, then waits 450 more. That is 600 ms after entering, later
  // than the case in which the button works, so only the choice can explain that it does not
  // react.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColouringBook book;
    if (c.chooseFirst) {
      book.h.advance(150);
      book.tapMotif(8);
    }
    book.h.advance(c.waitBefore);
    const size_t clicks = book.clicks();
    book.tapAt(book.centre(kImages + "exitBtn.png"));  // the menu's back button lies on top
    EXPECT_EQ(book.clicks(), clicks + (c.leaves ? 1 : 0));
    // For the cases that must not leave, the full 3000 ms have to pass without the main menu
    // turning up.
    EXPECT_EQ(book.h.runUntilScene("slidemenu", 3000), c.leaves);
  }
}

TEST(Menu, CancelInTheExitQuestionKeepsThePaintingAndTheExitButton) {
  ColouringBook book;
  book.openBoard(6);
  book.h.drag(100, 100, 200, 120, 5);
  const size_t strokes = book.strokes().size();
  book.tapButton("exitBtn.png");
  ASSERT_NE(book.alert(), nullptr);
  EXPECT_EQ(book.alert()->title, "Warning");
  // The page is kept, and the question says so.
  EXPECT_EQ(
      book.alert()->message,
      "Do you want to leave the paint area? Your picture is kept and will be here next time.");
  EXPECT_EQ(book.alert()->buttons, (std::vector<std::string>{"OK", "Cancel"}));
  // Answers count from 1 in the order of the buttons, so 2 is Cancel and 1 is OK.
  book.answer(2);
  // Gives a scene change begun by mistake the time to show itself.
  book.h.advance(500);
  EXPECT_EQ(book.h.e().scenes().current(), "coloringbook.drawing");
  EXPECT_EQ(book.strokes().size(), strokes);
  EXPECT_EQ(book.lineArt().numChildren(), 1u);
  book.paintDot(300, 100);
  EXPECT_EQ(book.strokes().size(), strokes + 1);
  // The second tap proves that Cancel left the exit button working; a button that reacts only once
  // would bring no question here.
  book.tapButton("exitBtn.png");
  ASSERT_NE(book.alert(), nullptr);
  book.answer(1);
  EXPECT_TRUE(book.h.runUntilScene("slidemenu", 3000));
}

TEST(Menu, LeavingAndComingBackStartsAFreshBoard) {
  ColouringBook book;
  book.openBoard(9);
  book.h.drag(100, 100, 200, 120, 5);
  // Picks a tool other than the starting one, so that a selection carried over into the next visit
  // would show in the checks at the end.
  book.tapButton("pencilBtn.png");
  book.tapButton("exitBtn.png");
  book.answer(1);
  ASSERT_TRUE(book.h.runUntilScene("slidemenu", 3000));
  // With the old view gone, the next visit has to build its board from nothing.
  EXPECT_FALSE(book.h.e().scenes().hasView("coloringbook.drawing"));

  book.h.goTo("coloringbook.drawing");
  EXPECT_TRUE(book.menuLayer().isVisible);
  EXPECT_TRUE(book.h.image(kImages + "menucharacter.png")->isVisible);
  EXPECT_EQ(book.strokes().size(), 0u);
  EXPECT_EQ(book.lineArt().numChildren(), 0u);
  book.openBoard();
  const auto paint = book.probe();
  // The starting brush is back, 22 wide and orange. Its button is at full alpha, and the pencil
  // chosen on the last visit is at half.
  EXPECT_FLOAT_EQ(paint.width, 22);
  EXPECT_TRUE(sameColour(paint.colour, {255, 140, 25, 255}));
  EXPECT_FLOAT_EQ(book.button("brushBtn.png")->alpha, 1);
  EXPECT_FLOAT_EQ(book.button("pencilBtn.png")->alpha, 0.5f);
}

TEST(Menu, EnteringFromTheMainMenuRemovesEveryOtherSceneAndPlaysTheTune) {
  Harness h({}, 1, false);
  h.goTo("slidemenu");
  h.goTo("slidemenu_dummy");
  // The dummy scene has to hand back to the main menu by itself, so both have been visited before
  // the colouring book is entered.
  ASSERT_TRUE(h.runUntilScene("slidemenu"));
  // Drops the sounds of the scenes before, so that the first one found below belongs to entering
  // the book.
  h.clearEvents();
  h.goTo("coloringbook.drawing", engine::Effect::Fade, 300);
  auto& scenes = h.e().scenes();
  EXPECT_EQ(scenes.scenesWithViews(), std::vector<std::string>{"coloringbook.drawing"});
  for (const char* other : {"slidemenu", "slidemenu_dummy"})
    EXPECT_FALSE(scenes.loaded(other)) << other;
  // Calling front() on an empty list is undefined, hence the assertion first.
  ASSERT_FALSE(h.sounds().empty());
  EXPECT_EQ(h.sounds().front(), "sounds/Ingame.mp3");
}

}  // namespace
}  // namespace tilly::testing

namespace tilly::testing {
namespace {

TEST(Menu, ComingBackToAViewThatWasNotPurgedStillStartsAFreshBoard) {
  ColouringBook book;  // scenes only registered: nothing purges on a change
  book.openBoard(2);
  book.h.drag(100, 100, 200, 120, 5);
  book.h.goTo("logoscreen");
  // The point of the test: were the view gone, this would be the same visit as in the test of
  // leaving and coming back.
  ASSERT_TRUE(book.h.e().scenes().hasView("coloringbook.drawing"));
  book.h.goTo("coloringbook.drawing");
  // A second sky would mean that the new scene was built on top of the old one's objects.
  EXPECT_EQ(book.h.images(kImages + "menusky.png").size(), 1u);
  EXPECT_EQ(book.strokes().size(), 0u);
  book.openBoard();
  book.paintDot(240, 120);
  EXPECT_EQ(book.strokes().size(), 1u);
}

}  // namespace
}  // namespace tilly::testing
