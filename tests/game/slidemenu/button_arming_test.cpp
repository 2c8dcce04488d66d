#include "game/slidemenu/button_arming.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"

namespace tilly {
namespace {

// Steps: a = arm, d = detach, r = reattach, g = off for good.
TEST(ButtonArming, TakesTouchesOnlyWhenArmedAndNotDetachedNorOffForGood) {
  struct Case {
    std::string steps;
    bool taking;
  };
  const std::vector<Case> cases = {
      {"", false},    {"a", true},     {"d", false},   {"da", false},   {"dar", true},
      {"adr", true},  {"ad", false},   {"rd", false},  {"dr", false},   {"ag", false},
      {"agr", false}, {"adgr", false}, {"gda", false}, {"adrdr", true},
  };
  engine::Engine e({}, {});
  for (const auto& c : cases) {
    auto picture = e.display().newRect(nullptr, 0, 0, 10, 10);
    int touches = 0;
    ButtonArming arming(
        [&](engine::DisplayObject&, const engine::TouchEvent&) { return ++touches > 0; });
    arming.setTarget(picture);
    for (char s : c.steps) {
      if (s == 'a') arming.arm();
      if (s == 'd') arming.detach();
      if (s == 'r') arming.reattach();
      if (s == 'g') arming.detachForGood();
    }
    EXPECT_EQ(arming.taking(), c.taking) << c.steps;
    EXPECT_EQ(picture->hasTouchHandler(), c.taking) << c.steps;
    e.touch(engine::Phase::Began, 2, 2);
    e.touch(engine::Phase::Ended, 2, 2);
    EXPECT_EQ(touches > 0, c.taking) << c.steps;
    picture->removeSelf();
  }
}

// The piece-count button's way: the touches go with the picture shown, and one that is
// set aside while they rest takes them only once they are given back.
TEST(ButtonArming, TheTouchesMoveWithTheTargetAndAResetTargetWaitsForTheReattach) {
  engine::Engine e({}, {});
  auto first = e.display().newRect(nullptr, 0, 0, 10, 10);
  auto second = e.display().newRect(nullptr, 0, 0, 10, 10);
  ButtonArming arming([](engine::DisplayObject&, const engine::TouchEvent&) { return true; });
  arming.setTarget(first);
  arming.arm();
  arming.setTarget(second);
  EXPECT_FALSE(first->hasTouchHandler());
  EXPECT_TRUE(second->hasTouchHandler());

  arming.detach();
  arming.setTarget(first);
  EXPECT_FALSE(first->hasTouchHandler());
  EXPECT_FALSE(second->hasTouchHandler());
  arming.reattach();
  EXPECT_TRUE(first->hasTouchHandler());

  first->removeSelf();
  arming.reattach();  // a removed picture takes nothing
  EXPECT_FALSE(first->hasTouchHandler());
  arming.setTarget(nullptr);
  EXPECT_FALSE(second->hasTouchHandler());
  second->removeSelf();
}

}  // namespace
}  // namespace tilly
