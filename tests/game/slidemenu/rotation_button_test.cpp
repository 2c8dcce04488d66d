#include "game/slidemenu/rotation_button.hpp"

#include <gtest/gtest.h>

#include "engine/display/display.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using engine::Phase;

constexpr engine::Ms kArmed = 2200 + 600 + 1;  // its pause, its fade-in, the arming timer
constexpr engine::Point kAt{48, 275};

struct RotationRun {
  testing::Harness h{testing::logicOnly(), 1, false};
  std::shared_ptr<engine::Group> view = h.e().display().newGroup();
  MenuSounds sounds;
  RotationButton button{h.game(), *view, sounds};
  RotationRun() { sounds.load(h.e().audio()); }
  ~RotationRun() {
    button.remove();
    sounds.release(h.e().audio());
    Game::remove(view);
  }
  void tap() { h.tap(kAt.x, kAt.y); }
  size_t clicks() const {
    const auto all = h.sounds();
    return static_cast<size_t>(std::count(all.begin(), all.end(), "clicksound.wav"));
  }
};

// Set aside while the parents' area is open, before it had even faded in: its arming
// gives it no touches, and it takes them once given back, at the state it was left in.
TEST(RotationButton, DetachedBeforeItIsArmedWaitsForTheReattach) {
  RotationRun run;
  run.button.make(true);
  run.h.advance(1000);
  run.button.detach();
  run.h.advance(kArmed);
  EXPECT_EQ(run.button.button()->alpha, 1);
  EXPECT_FALSE(run.button.button()->hasTouchHandler());
  run.tap();
  EXPECT_TRUE(run.button.on());
  EXPECT_EQ(run.clicks(), 0u);

  run.button.reattach();
  run.tap();
  EXPECT_FALSE(run.button.on());
  run.button.detach();
  run.button.reattach();
  run.tap();
  EXPECT_TRUE(run.button.on());
  EXPECT_EQ(run.clicks(), 2u);
}

// A reattach before the fade-in has ended must not let it be pressed early.
TEST(RotationButton, AReattachBeforeItsFadeInEndsDoesNotArmIt) {
  RotationRun run;
  run.button.make(false);
  run.h.advance(1000);
  run.button.detach();
  run.button.reattach();
  EXPECT_FALSE(run.button.button()->hasTouchHandler());
  run.tap();
  EXPECT_FALSE(run.button.on());
  run.h.advance(kArmed);
  EXPECT_TRUE(run.button.button()->hasTouchHandler());
  run.tap();
  EXPECT_TRUE(run.button.on());
}

}  // namespace
}  // namespace tilly
