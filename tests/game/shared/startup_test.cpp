// The start-up: the state every run begins with, and the way to the logo screen.
#include "game/shared/game.hpp"

#include <gtest/gtest.h>

#include "engine/display/stage.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using testing::Harness;

// Calls the field's function at the moment of asking, so each call reads the state as it is then.
// A name that isn't registered gives "<missing>", which can't pass for an empty value.
std::string stateField(engine::Engine& e, const std::string& name) {
  for (const auto& [key, value] : e.stateFields)
    if (key == name) return value();
  return "<missing>";
}

TEST(StartUp, EveryRunBeginsTheSameAndFadesIntoTheLogo) {
  {
    Harness h(testing::logicOnly());
    auto& scenes = h.e().scenes();
    EXPECT_EQ(h.game().rated, 0);
    EXPECT_TRUE(h.game().timerStash.empty());
    EXPECT_TRUE(h.game().transitionStash.empty());
    EXPECT_TRUE(scenes.purgeOnSceneChange);
    EXPECT_EQ(h.e().stage().background, (engine::Colour{255, 255, 255, 255}));
    EXPECT_FALSE(scenes.levelVar || scenes.piecenum || scenes.rotvalue);

    // The time is checked right after the scene is reached, since any further step would move the
    // clock: 583 to 617 ms passes.
    ASSERT_TRUE(h.runUntilScene("logoscreen"));
    EXPECT_NEAR(h.e().now(), 600, 17);
    EXPECT_EQ(scenes.scenesWithViews(), std::vector<std::string>{"logoscreen"});
  }
}

TEST(StartUp, TheAutomationStateShowsTheFlagAndTheRegistryNames) {
  Harness h(testing::logicOnly());
  EXPECT_EQ(stateField(h.e(), "rated"), "0");
  EXPECT_EQ(stateField(h.e(), "timerStash"), "[]");
  EXPECT_EQ(stateField(h.e(), "undo"), "0");
  h.game().rated = 1;
  h.game().undoSteps = 3;
  // "tween" goes in first but is expected second: the list follows the names' order, not that of
  // insertion, and quotes inside a name come out escaped. The values stay empty because only the
  // keys are shown.
  h.game().transitionStash["tween"] = {};
  h.game().transitionStash["showanim \"x\""] = {};
  h.game().timerStash["startthething3"] = {};
  EXPECT_EQ(stateField(h.e(), "rated"), "1");
  EXPECT_EQ(stateField(h.e(), "transitionStash"), R"(["showanim \"x\"","tween"])");
  EXPECT_EQ(stateField(h.e(), "timerStash"), R"(["startthething3"])");
  EXPECT_EQ(stateField(h.e(), "undo"), "3");
}

}  // namespace
}  // namespace tilly
