// The motif carousel: pop-in, swipes and their thresholds, taps, page dots, the hand hint.
#include "game/slidemenu/carousel.hpp"

#include <gtest/gtest.h>

#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using engine::Phase;
using testing::MenuRun;

constexpr engine::Ms kArmed =
    700;  // the pop-in has ended (about 610 ms) and the pictures take touches

TEST(Carousel, ParkedPicturesLieWhollyBeyondTheEdgesOfAWideScreen) {
  for (const int width : {1136, 2520}) {  // 16:9 and 21:9
    engine::HeadlessOptions o = testing::drawn();
    o.screenWidth = width;
    o.screenHeight = width == 2520 ? 1080 : 640;
    MenuRun run(o);
    run.at(kArmed);
    const auto& stage = run.h.e().stage();
    const float right = stage.contentWidth() - stage.screenOriginX();
    EXPECT_GE(run.picture(2)->x - 256, right - 1e-3f) << width;
    run.swipe(-100);  // to the next slot: picture 1 parks on the left
    run.at(kArmed + 1500);
    EXPECT_LE(run.picture(1)->x + 256, stage.screenOriginX() + 1e-3f) << width;
  }
}

// A window resized while the pictures slide: each ends where a fresh start at the new size
// puts it after the same swipe (the one that left parked beyond the new edge).
TEST(Carousel, ASlideThroughAResizeEndsAsAFreshStartAtThatSize) {
  const int screens[][2] = {{2520, 1080}, {600, 1200}, {1024, 768}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
    engine::HeadlessOptions o = testing::drawn();
    o.screenWidth = s[0];
    o.screenHeight = s[1];
    MenuRun fresh(o), resized(testing::drawn());
    for (MenuRun* run : {&fresh, &resized}) {
      run->at(kArmed);
      const auto p = run->picture(1);  // at the screen's middle height, wherever that is
      run->h.drag(p->x, p->y, p->x - 100, p->y, 6);
      run->at(kArmed + 250);  // half way through the slide
    }
    resized.h.e().stage().setScreen(s[0], s[1]);
    for (MenuRun* run : {&fresh, &resized}) run->at(kArmed + 1500);
    for (int slot = 1; slot <= 3; ++slot) {
      EXPECT_NEAR(resized.picture(slot)->x, fresh.picture(slot)->x, 1e-3) << "picture " << slot;
      EXPECT_NEAR(resized.picture(slot)->y, fresh.picture(slot)->y, 1e-3) << "picture " << slot;
    }
  }
}

// A card is decoded while it is on show or a finger can drag it in: the others are let
// go, whichever way the child slides, and come back when they are near again.
TEST(Carousel, KeepsOnlyTheCardOnShowAndItsNeighboursDecoded) {
  MenuRun run(testing::drawn());
  auto decoded = [&] {
    std::vector<int> slots;
    for (int n = 1; n <= 11; ++n)
      if (static_cast<engine::Image&>(*run.picture(n)).texture()) slots.push_back(n);
    return slots;
  };
  EXPECT_EQ(decoded(), (std::vector<int>{1, 2}));
  run.at(kArmed);
  engine::Ms t = kArmed;
  size_t atSecond = 0;  // pictures in the cache with three cards in it
  for (int slot = 2; slot <= 5; ++slot) {
    run.swipe(-100);
    run.at(t += 600);
    if (slot == 2) atSecond = run.h.e().display().cachedTextures();
  }
  ASSERT_EQ(run.centredSlot(), 5);
  EXPECT_EQ(decoded(), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(run.h.e().display().cachedTextures(), atSecond);  // still three cards
  for (int slot = 4; slot >= 1; --slot) {
    run.swipe(100);
    run.at(t += 600);
  }
  ASSERT_EQ(run.centredSlot(), 1);
  EXPECT_EQ(decoded(), (std::vector<int>{1, 2}));
  EXPECT_EQ(static_cast<engine::Image&>(*run.picture(1)).texture()->file.find("levelbutton1"), 0u);
}

TEST(Carousel, PopsInAndTakesNoTouchesForItsFirst610Ms) {
  MenuRun run(testing::drawn());
  for (int n = 1; n <= 11; ++n) {
    auto p = run.picture(n);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, n == 1 ? 240 : 740) << n;  // the centre, or the right parking place
    EXPECT_EQ(p->y, 160);
    EXPECT_NEAR(p->xScale, 0.1, 1e-6);
    EXPECT_EQ(p->alpha, 0);
  }
  run.at(400);
  run.tap({240, 160});
  run.at(600);
  EXPECT_FALSE(run.picture(1)->hasTouchHandler());
  EXPECT_FALSE(run.picture(1)->mask());
  run.at(640);
  for (int n = 1; n <= 11; ++n) {
    auto p = run.picture(n);
    EXPECT_TRUE(p->hasTouchHandler()) << n;
    EXPECT_TRUE(p->mask() && p->hitTestMasked) << n;
    EXPECT_EQ(p->xScale, 1);
    EXPECT_EQ(p->alpha, 1);
  }
  run.at(2500);
  EXPECT_EQ(run.sounds("squeeze-toy-1.wav"), 0u);
  EXPECT_TRUE(run.arrivals.empty());
}

// Any movement makes a drag, which never launches; more than 20 units slides one slot.
TEST(Carousel, SwipesSlideAtMostOneSlotPastTwentyUnits) {
  struct Case {
    float dx;
    int slot;
  };
  for (const Case c : {Case{-1, 1}, Case{1, 1}, Case{-20, 1}, Case{20, 1}, Case{-21, 2},
                       Case{21, 1}, Case{-400, 2}}) {
    MenuRun run;
    run.at(kArmed);
    run.swipe(c.dx);
    run.at(kArmed + 500);
    EXPECT_EQ(run.centredSlot(), c.slot) << "swipe " << c.dx;
    EXPECT_EQ(run.sounds("slide-1.wav"), c.slot == 2 ? 1u : 0u) << "swipe " << c.dx;
    if (c.slot == 1) {
      EXPECT_EQ(run.picture(2)->x, 740) << "swipe " << c.dx;  // snapped back
    } else {
      EXPECT_EQ(run.picture(1)->x, -260);  // the left parking place
      EXPECT_EQ(run.picture(3)->x, 740);
    }
    run.at(kArmed + 2000);
    EXPECT_EQ(run.sounds("squeeze-toy-1.wav"), 0u) << "swipe " << c.dx;
    EXPECT_TRUE(run.arrivals.empty()) << "swipe " << c.dx;
  }
}

TEST(Carousel, StopsAtTheLastSlot) {
  MenuRun run;
  run.at(kArmed);
  for (int slot = 2; slot <= 11; ++slot) {
    run.swipe(-60);
    run.at(run.since() + 450);
    ASSERT_EQ(run.centredSlot(), slot);
  }
  run.swipe(-60);
  run.at(run.since() + 450);
  EXPECT_EQ(run.centredSlot(), 11);
  EXPECT_EQ(run.picture(10)->x, -260);
  EXPECT_EQ(run.sounds("slide-1.wav"), 10u);
  run.swipe(60);
  run.at(run.since() + 450);
  EXPECT_EQ(run.centredSlot(), 10);
}

TEST(Carousel, ACancelledTouchThatNeverMovedLaunches) {
  MenuRun run;
  run.at(kArmed);
  const engine::Ms tap = run.h.e().now();
  run.h.touch(Phase::Began, 240, 160);
  run.h.touch(Phase::Cancelled, 240, 160);
  EXPECT_EQ(run.sounds("squeeze-toy-1.wav"), 1u);
  run.at(kArmed + 1200);
  ASSERT_EQ(run.arrivals["puzzle_1"].size(), 1u);
  EXPECT_NEAR(run.arrivals["puzzle_1"][0] - tap, 950, 17);
  EXPECT_EQ(run.h.e().scenes().levelVar, 1);
}

// The tap lands on the picture that is still sliding away; the slot current when the
// 700 ms timer fires is the one launched.
TEST(Carousel, LaunchesTheSlotCurrentWhenTheTimerFiresAndTheTappedPictureTakesNoMoreTouches) {
  MenuRun run(testing::drawn());
  run.at(kArmed);
  run.swipe(-100);
  run.h.e().step();
  auto first = run.picture(1);
  float x = -1;
  for (float probe = 0; probe < 240 && x < 0; probe += 2) {
    auto hits = run.h.e().input().hitTest({probe, 160});
    if (!hits.empty() && hits.front() == first) x = probe;
  }
  ASSERT_GE(x, 0) << "the leaving picture should still show on the left";
  run.tap({x, 160});
  EXPECT_EQ(run.sounds("squeeze-toy-1.wav"), 1u);
  EXPECT_FALSE(first->hasTouchHandler());
  for (int n = 2; n <= 11; ++n) EXPECT_TRUE(run.picture(n)->hasTouchHandler()) << n;
  run.at(run.since() + 1200);
  ASSERT_EQ(run.arrivals["puzzle_1"].size(), 1u);
  EXPECT_EQ(run.h.e().scenes().levelVar, 2);
}

TEST(Carousel, TheTapBouncesThePicture) {
  MenuRun run;
  run.at(kArmed);
  run.tap({240, 160});
  auto p = run.picture(1);
  float largest = 1, smallest = 1;
  while (run.since() < kArmed + 460) {
    run.h.e().step();
    largest = std::max(largest, p->xScale);
    smallest = std::min(smallest, p->xScale);
  }
  EXPECT_NEAR(largest, 1.1, 0.005);
  EXPECT_NEAR(smallest, 0.9, 0.005);
  EXPECT_EQ(p->xScale, 1);
  EXPECT_EQ(p->alpha, 1);
}

// The mask's rounded corners are transparent: touches there go to what lies beneath.
TEST(Carousel, TouchesOnTheMasksTransparentPartsReachWhatLiesBeneath) {
  MenuRun run(testing::drawn());
  run.at(kArmed);
  auto landscape = run.h.image("chooselevelbg.png");
  int beneath = 0;
  landscape->setTouchHandler([&](engine::DisplayObject&, const engine::TouchEvent&) {
    ++beneath;
    return true;
  });
  // Along the diagonal into the top-left corner of the picture (its box starts at -16, 32).
  auto picture = run.picture(1);
  engine::Point clear{-1000, -1000};
  for (float d = 1; d < 30 && clear.x < -999; d += 1)
    if (!picture->containsContentPoint({-16 + d, 32 + d})) clear = {-16 + d, 32 + d};
  ASSERT_GT(clear.x, -999) << "the mask should leave the corner transparent";
  EXPECT_EQ(run.h.e().input().hitTest(clear).front(), landscape);
  EXPECT_EQ(run.h.e().input().hitTest({240, 40}).front(), picture);
  run.tap(clear);
  EXPECT_EQ(beneath, 2);  // began and ended
  EXPECT_EQ(run.sounds("squeeze-toy-1.wav"), 0u);
}

TEST(Carousel, PageDotsFollowTheCurrentSlot) {
  MenuRun run;
  for (int n = 1; n <= 11; ++n) {
    auto on = run.onDot(n);
    ASSERT_TRUE(on);
    EXPECT_EQ(on->x, 240 + 16 * (n - 6));
    EXPECT_EQ(on->y, 270);
    EXPECT_EQ(on->isVisible, n == 1);
  }
  EXPECT_EQ(run.h.images("slidepoint_off.png").size(), 11u);
  run.at(kArmed);
  run.swipe(-60);
  // Never current before: shows at full size at once.
  EXPECT_TRUE(run.onDot(2)->isVisible);
  EXPECT_EQ(run.onDot(2)->xScale, 1);
  EXPECT_EQ(run.onDot(2)->alpha, 1);
  run.at(run.since() + 720);
  EXPECT_NEAR(run.onDot(1)->xScale, 0.25, 1e-6);
  EXPECT_EQ(run.onDot(1)->alpha, 0);
  // Current before: grows back from a quarter in 700 ms.
  run.swipe(60);
  run.at(run.since() + 50);
  EXPECT_GT(run.onDot(1)->xScale, 0.25);
  EXPECT_LT(run.onDot(1)->xScale, 1);
  run.at(run.since() + 700);
  EXPECT_EQ(run.onDot(1)->xScale, 1);
  EXPECT_EQ(run.onDot(1)->alpha, 1);
  EXPECT_NEAR(run.onDot(2)->xScale, 0.25, 1e-6);
}

TEST(Carousel, TheHandDrawsOneSwipeFromRightToLeft) {
  MenuRun run;
  auto hand = run.h.image("hand.png");
  ASSERT_TRUE(hand);
  EXPECT_FALSE(hand->hasTouchHandler());
  EXPECT_EQ(hand->x, 320);
  EXPECT_NEAR(hand->y, 320 / 1.3, 1e-3);
  run.at(1190);
  EXPECT_EQ(hand->alpha, 0);
  run.at(1810);
  EXPECT_EQ(hand->alpha, 1);
  EXPECT_EQ(hand->x, 320);
  run.at(2400);
  EXPECT_LT(hand->x, 200);  // exponential ease-out: most of the way early
  run.at(3030);
  EXPECT_NEAR(hand->x, 160, 0.1);
  run.at(3470);
  EXPECT_EQ(hand->alpha, 0);
}

}  // namespace
}  // namespace tilly
