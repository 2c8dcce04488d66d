// The piece-count, rotation and colouring-book buttons of the menu.
#include "game/slidemenu/piece_count_button.hpp"

#include <gtest/gtest.h>

#include "engine/input/touch.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using engine::Phase;
using testing::MenuRun;

constexpr engine::Ms kAllArmed = 4100;

TEST(PieceCount, FadesInOnTheFirstEntryAndSetsFourPieces) {
  MenuRun run;
  run.at(2200);
  EXPECT_EQ(run.shownPieceButton(), 0);
  EXPECT_FALSE(run.h.e().scenes().piecenum);
  run.at(2380);
  EXPECT_FALSE(run.h.e().scenes().piecenum);
  run.at(2410);
  EXPECT_EQ(run.shownPieceButton(), 1);
  EXPECT_EQ(run.h.e().scenes().piecenum, 4);
  auto first = run.h.image("piecebutton1.png");
  EXPECT_EQ(first->x, 432);
  EXPECT_EQ(first->y, 45);
  EXPECT_TRUE(first->hasTouchHandler());
  EXPECT_TRUE(first->getBool("on"));
  EXPECT_TRUE(run.h.game().transitionStash.count("showpiecenumbutton4"));
}

// Each release moves on, a cancelled touch too, and a touch that began on the button
// counts wherever it ends.
TEST(PieceCount, CyclesFourNineSixteenFour) {
  MenuRun run;
  run.at(2500);
  struct Step {
    Phase end;
    engine::Point at;
    int count, shown;
  };
  int clicks = 0;
  for (const Step s :
       {Step{Phase::Ended, MenuRun::kPieceButton, 9, 2},
        Step{Phase::Cancelled, MenuRun::kPieceButton, 16, 3}, Step{Phase::Ended, {100, 300}, 4, 1},
        Step{Phase::Ended, MenuRun::kPieceButton, 9, 2}}) {
    run.h.touch(Phase::Began, MenuRun::kPieceButton.x, MenuRun::kPieceButton.y);
    run.h.touch(Phase::Moved, s.at.x, s.at.y);
    run.h.touch(s.end, s.at.x, s.at.y);
    EXPECT_EQ(run.h.e().scenes().piecenum, s.count);
    EXPECT_EQ(run.shownPieceButton(), s.shown);
    EXPECT_EQ(run.sounds("clicksound.wav"), static_cast<size_t>(++clicks));
    for (int i = 1; i <= 3; ++i) {
      auto p = run.h.image("piecebutton" + std::to_string(i) + ".png");
      EXPECT_EQ(p->getBool("on"), i == s.shown);
      EXPECT_EQ(p->hasTouchHandler(), i == s.shown);
    }
    EXPECT_FALSE(run.h.e().input().focus());
  }
  EXPECT_EQ(run.centredSlot(), 1);  // nothing reached the carousel
  EXPECT_EQ(run.sounds("squeeze-toy-1.wav"), 0u);
}

TEST(RotationButton, SpinsOnlyWhileOnAndGoesOnFromWhereItStopped) {
  MenuRun run;
  auto button = run.h.image("piecerotbutton.png");
  EXPECT_FALSE(button);  // made by the delayed setup
  run.at(1300);
  button = run.h.image("piecerotbutton.png");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->x, 48);
  EXPECT_EQ(button->y, 275);
  EXPECT_TRUE(button->getBool("on"));
  run.at(3980);
  EXPECT_FALSE(button->hasTouchHandler());
  EXPECT_LT(button->alpha, 1);
  run.at(kAllArmed);
  EXPECT_EQ(button->alpha, 1);
  ASSERT_TRUE(button->hasTouchHandler());

  const float before = button->rotation;
  run.at(kAllArmed + 1000);
  EXPECT_NEAR(button->rotation - before, -150, 3.1);  // 3 degrees every 20 ms, anticlockwise

  // Begun on the button, ended elsewhere: it still switches.
  run.h.touch(Phase::Began, MenuRun::kRotationButton.x, MenuRun::kRotationButton.y);
  run.h.touch(Phase::Ended, 300, 100);
  EXPECT_FALSE(button->getBool("on"));
  const float stopped = button->rotation;
  run.at(kAllArmed + 2000);
  EXPECT_EQ(button->rotation, stopped);
  run.tap(MenuRun::kRotationButton);
  EXPECT_TRUE(button->getBool("on"));
  run.at(kAllArmed + 2500);
  EXPECT_NEAR(button->rotation - stopped, -75, 3.1);
  EXPECT_EQ(run.sounds("clicksound.wav"), 2u);
}

TEST(BookButton, RemovesTheCarouselShieldsTheMenuAndOpensTheBookAfterItsClick) {
  MenuRun run;
  run.at(kAllArmed);
  auto book = run.h.image("coloringbook/images/coloringbook.png");
  ASSERT_TRUE(book);
  EXPECT_EQ(book->x, 52);
  EXPECT_EQ(book->y, 180.5);
  ASSERT_TRUE(book->hasTouchHandler());
  EXPECT_FALSE(book->getBool("active"));

  const engine::Ms pressed = run.h.e().now();
  run.h.touch(Phase::Began, MenuRun::kBookButton.x, MenuRun::kBookButton.y);
  run.h.touch(Phase::Ended, 200, 200);
  EXPECT_TRUE(book->getBool("active"));
  for (int n = 1; n <= 11; ++n) EXPECT_FALSE(run.picture(n)) << n;
  EXPECT_TRUE(run.h.image("coloringbook/images/catchimage.png"));
  EXPECT_FALSE(run.h.image("piecerotbutton.png")->hasTouchHandler());
  EXPECT_FALSE(run.h.image("piecebutton1.png")->hasTouchHandler());
  EXPECT_EQ(run.sounds("clicksound.wav"), 1u);

  // Nothing takes a touch any more: not the buttons, not the info button.
  for (auto p : {MenuRun::kPieceButton, MenuRun::kRotationButton, MenuRun::kBookButton,
                 engine::Point{424, 275}})
    run.tap(p);
  EXPECT_EQ(run.sounds("clicksound.wav"), 1u);
  EXPECT_EQ(run.h.e().scenes().piecenum, 4);
  EXPECT_TRUE(run.h.image("piecerotbutton.png")->getBool("on"));

  run.at(run.since() + 1500);
  ASSERT_EQ(run.arrivals["coloringbook.drawing"].size(), 1u);
  auto* device = run.h.e().backend().audio;
  const engine::Ms click = device->length(run.h.e().audio().load("clicksound.wav").id);
  EXPECT_NEAR(run.arrivals["coloringbook.drawing"][0] - pressed, click + 100, 34);
  EXPECT_TRUE(run.arrivals["puzzle_1"].empty());
}

// A tapped motif makes the book button ignore taps: the child gets the puzzle only.
TEST(BookButton, IgnoresTapsOnceAMotifIsTapped) {
  MenuRun run;
  run.at(kAllArmed);
  run.tap({240, 160});
  auto book = run.h.image("coloringbook/images/coloringbook.png");
  EXPECT_TRUE(book->getBool("active"));
  run.tap(MenuRun::kBookButton);
  EXPECT_EQ(run.sounds("clicksound.wav"), 0u);
  run.at(run.since() + 1500);
  EXPECT_TRUE(run.arrivals["coloringbook.drawing"].empty());
  EXPECT_EQ(run.arrivals["puzzle_1"].size(), 1u);
}

// While the parents' area is open the buttons rest; closed, the live ones answer again.
TEST(OptionButtons, RestWhileTheParentsAreaIsOpen) {
  MenuRun run;
  run.at(kAllArmed);
  run.tap(MenuRun::kPieceButton);  // 9 pieces: the second picture holds the handler
  const char* const buttons[] = {"piecerotbutton.png", "coloringbook/images/coloringbook.png",
                                 "piecebutton2.png"};
  run.tap({424, 275});  // the info button: the promotion card
  for (const char* file : buttons) EXPECT_FALSE(run.h.image(file)->hasTouchHandler()) << file;
  run.tap({440, 20});  // past the card to the info screen
  run.at(run.since() + 3000);
  run.tap({438, 40});  // its close button
  run.at(run.since() + 2000);
  for (const char* file : buttons) EXPECT_TRUE(run.h.image(file)->hasTouchHandler()) << file;
  EXPECT_FALSE(run.h.image("piecebutton1.png")->hasTouchHandler());
  run.tap(MenuRun::kPieceButton);
  EXPECT_EQ(run.h.e().scenes().piecenum, 16);
}

}  // namespace
}  // namespace tilly
