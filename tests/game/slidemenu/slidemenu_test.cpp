// The menu scene: what will-enter builds and in which order, the clouds, the music, the
// rate prompt's odds, and what exit and destroy leave behind.
#include "game/slidemenu/slidemenu.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using testing::MenuRun;

// An object that isn't among the view's children gives the number of children, since std::find
// then returns the end. The order check below relies on this: its test against numChildren() stops
// on an object that sits in another group.
size_t indexIn(const engine::Group& view, const engine::ObjectRef& object) {
  const auto& children = view.children();
  return static_cast<size_t>(std::find(children.begin(), children.end(), object) -
                             children.begin());
}

TEST(SlideMenu, BuildsTheBackdropCarouselAndButtonsBottomToTop) {
  MenuRun run;
  auto sky = run.h.image("chooselevelbg_sky2.jpg");
  ASSERT_TRUE(sky);
  auto& view = *sky->parent();
  // Listed from the back of the picture to the front. A later child is drawn over an earlier one,
  // so the child indices have to rise along this list.
  const auto order = {sky,
                      run.h.image("cloud01.png"),
                      run.h.image("cloud02.png"),
                      run.h.image("chooselevelbg.png"),
                      run.h.image("slidepoint_off.png"),
                      run.picture(1),
                      run.picture(11),
                      run.h.image("hand.png")};
  size_t last = 0;
  for (const auto& object : order) {
    ASSERT_TRUE(object);
    const size_t at = indexIn(view, object);
    ASSERT_LT(at, view.numChildren());
    // Not a strict comparison, because the sky may be child 0 while last still holds its starting
    // 0.
    EXPECT_GE(at, last);
    last = at;
  }
  // The music starts exactly once on entry and is the first sound of the run.
  EXPECT_EQ(run.sounds("sounds/Ingame.mp3"), 1u);
  EXPECT_EQ(run.h.sounds().front(), "sounds/Ingame.mp3");

  // By 1300 ms the buttons exist above the hand but are still fully transparent; their fades come
  // later.
  run.at(1300);
  for (const char* file :
       {"piecerotbutton.png", "coloringbook/images/coloringbook.png", "piecebutton1.png"}) {
    auto button = run.h.image(file);
    ASSERT_TRUE(button) << file;
    EXPECT_GT(indexIn(view, button), indexIn(view, run.h.image("hand.png"))) << file;
    EXPECT_EQ(button->alpha, 0) << file;
  }
}

TEST(SlideMenu, CloudsDriftRightAtTheirOwnPaceAndComeBackFromTheLeft) {
  MenuRun run;
  auto near = run.h.image("cloud01.png"), far = run.h.image("cloud02.png");
  EXPECT_GE(near->x, 0);
  EXPECT_LE(near->x, 300);
  EXPECT_GE(far->x, 0);
  EXPECT_LE(far->x, 270);
  for (const auto& cloud : {near, far}) {
    EXPECT_GE(cloud->y, 20);
    EXPECT_LE(cloud->y, 280);
  }
  // The starting places vary, so both clouds are put at 100 to make the drift measurable: in one
  // second the near one gains 10 units and the far one 20. The tolerance of 1 allows for time
  // moving in whole frames.
  near->x = 100;
  far->x = 100;
  run.at(run.since() + 1000);
  EXPECT_NEAR(near->x, 110, 1);
  EXPECT_NEAR(far->x, 120, 1);

  // Past the right edge and 160 units further, a cloud starts again from the left.
  near->x = 640;
  run.at(run.since() + 100);
  // The new height is held to the same band of 20 to 280 as at the start.
  EXPECT_EQ(near->x, -160);
  EXPECT_GE(near->y, 20);
  EXPECT_LE(near->y, 280);
}

// Over many entries the prompt comes now and then, always at the delayed setup, and never
// once the child's parent has said yes.
TEST(SlideMenu, OffersTheRatePromptOnAboutOneEntryInEightWhileNotRated) {
  for (int rated : {0, 1}) {
    MenuRun run;
    run.h.game().rated = rated;
    const int entries = 48;
    for (int i = 0; i < entries; ++i) {
      // The MenuRun made the first entry itself. Each later one goes through slidemenu_dummy and
      // resets t0, so that at() counts from the new entry.
      if (i) {
        run.h.e().scenes().gotoScene("slidemenu_dummy");
        run.h.runUntilScene("slidemenu");
        run.t0 = run.h.e().now();
      }
      // The stops at 1190 and 1210 bracket the delayed setup at 1200 ms. Alerts counted from
      // before onwards are new in this visit, and 17 ms allows for one frame. Button 2 then closes
      // the prompt so it can't stay open into the next visit.
      run.at(1190);
      const size_t before = run.h.events<engine::events::Alert>().size();
      run.at(1210);
      for (size_t k = before; k < run.h.events<engine::events::Alert>().size(); ++k)
        EXPECT_NEAR(run.h.events<engine::events::Alert>()[k].t - run.t0, 1200, 17);
      while (run.h.e().services().alertOpen()) run.h.e().services().pressAlertButton(2);
    }
    const size_t alerts = run.h.events<engine::events::Alert>().size();
    if (rated) {
      EXPECT_EQ(alerts, 0u);
    } else {
      // One in eight of 48 entries is 6 on average; the wide band of 2 to 14 leaves room for
      // chance.
      EXPECT_GE(alerts, 2u);
      EXPECT_LE(alerts, 14u);
    }
  }
}

// The exit alone (no purge behind it) must stop the buttons that are still fading in,
// with the timers that would arm them.
TEST(SlideMenu, LeavingWhileTheButtonsFadeInCancelsTheirFadesAndArming) {
  MenuRun run;
  run.h.e().scenes().purgeOnSceneChange = false;
  // At 3600 ms the fade is under way, so alpha lies between 0 and 1 and a fade that kept running
  // would show.
  run.at(3600);
  auto rotation = run.h.image("piecerotbutton.png");
  auto book = run.h.image("coloringbook/images/coloringbook.png");
  ASSERT_TRUE(rotation && book);
  EXPECT_GT(rotation->alpha, 0);
  run.h.goTo("puzzle_1");
  const float rotationAlpha = rotation->alpha, bookAlpha = book->alpha;
  EXPECT_LT(rotationAlpha, 1);
  run.at(6000);
  EXPECT_EQ(rotation->alpha, rotationAlpha);
  EXPECT_EQ(book->alpha, bookAlpha);
  EXPECT_FALSE(rotation->hasTouchHandler());
  EXPECT_FALSE(book->hasTouchHandler());
  for (const char* name : {"showrotbutton1", "showbookbutton", "showinfoscreenbutton1"}) {
    // The entry must still be in the stash, but finished or cancelled. A missing name fails above,
    // so a renamed entry can't pass unnoticed.
    auto it = run.h.game().transitionStash.find(name);
    ASSERT_NE(it, run.h.game().transitionStash.end()) << name;
    EXPECT_FALSE(it->second.pending()) << name;
  }
  const float angle = rotation->rotation;
  run.at(6500);
  EXPECT_EQ(rotation->rotation, angle);  // the spin timer is gone too
}

TEST(SlideMenu, NothingOfItRemainsOnceDestroyed) {
  MenuRun run;
  // Counted with the menu already built, so the count after its destruction must be lower.
  const size_t objectsBefore = run.h.e().objectCount();
  run.at(4500);
  run.tap({424, 275});  // the info button: the promotion card opens
  run.at(5000);
  // Leaving with the card open also covers what the card started. The 600 ms fade begins at 5000
  // and is over well before the check at 6000.
  run.h.e().scenes().gotoScene("puzzle_1", engine::Effect::Fade, 600);
  run.at(6000);
  ASSERT_FALSE(run.h.e().scenes().hasView("slidemenu"));
  const auto pending = run.h.e().pending();
  EXPECT_EQ(pending.timers, 0u);
  EXPECT_EQ(pending.tweens, 0u);
  EXPECT_EQ(pending.frameCalls, 0u);
  EXPECT_EQ(pending.listeners, 0u);
  EXPECT_EQ(pending.sounds, 0u);
  EXPECT_EQ(run.h.e().audio().playing(), 0u);
  // Stopping the sounds isn't enough: they must be unloaded as well.
  EXPECT_EQ(run.h.e().audio().loaded(), 0u);
  EXPECT_LT(run.h.e().objectCount(), objectsBefore);
  EXPECT_TRUE(
      run.h.find([](const engine::DisplayObject& o) { return o.kind() == engine::Kind::Image; })
          .empty());
}

}  // namespace
}  // namespace tilly
