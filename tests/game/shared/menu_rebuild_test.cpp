// The bounce scene: every return to the menu goes through it and finds a fresh menu.
#include "game/shared/menu_rebuild.hpp"

#include <gtest/gtest.h>

#include "engine/display/stage.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using testing::MenuRun;

TEST(BounceScene, TurnsTheBackgroundBlueAndBringsBackAFreshMenu) {
  MenuRun run;
  auto& scenes = run.h.e().scenes();
  EXPECT_EQ(run.h.e().stage().background, (engine::Colour{255, 255, 255, 255}));
  // Holding this reference lets the test ask the old picture whether it was removed after its
  // scene's view is gone.
  auto oldSky = run.h.image("chooselevelbg_sky2.jpg");
  scenes.levelVar = 4;
  scenes.piecenum = 16;
  scenes.rotvalue = false;

  // Only the bounce scene is asked for, and it goes on to the menu by itself; the 400 ms leave
  // room beyond the 200 ms fade.
  scenes.gotoScene("slidemenu_dummy", engine::Effect::CrossFade, 200);
  run.h.advance(400);
  EXPECT_EQ(scenes.current(), "slidemenu");
  EXPECT_EQ(run.h.e().stage().background, (engine::Colour{34, 168, 255, 255}));
  // The bounce scene's own view must be gone too, or its name would be listed here.
  EXPECT_EQ(scenes.scenesWithViews(), std::vector<std::string>{"slidemenu"});
  EXPECT_TRUE(oldSky->removed());
  EXPECT_EQ(run.h.images("chooselevelbg_sky2.jpg").size(), 1u);
  // One entry before the bounce and one after it.
  EXPECT_EQ(run.h.count(&engine::events::Scene::name, "slidemenu"), 2u);
  EXPECT_EQ(scenes.levelVar, 4);
  EXPECT_EQ(scenes.piecenum, 16);
  EXPECT_EQ(scenes.rotvalue, false);
}

}  // namespace
}  // namespace tilly
