// The menu's sky follows the local hour when the menu is built, and only then.
#include "game/slidemenu/sky.hpp"

#include <gtest/gtest.h>

#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using testing::MenuRun;

struct SkyCase {
  int hour, minute;
  const char* sky;
};

TEST(MenuSky, FollowsTheHourOfTheLocalTime) {
  for (const SkyCase c :
       {SkyCase{0, 0, "chooselevelbg_sky3.jpg"}, SkyCase{7, 59, "chooselevelbg_sky3.jpg"},
        SkyCase{8, 0, "chooselevelbg_sky1.jpg"}, SkyCase{9, 59, "chooselevelbg_sky1.jpg"},
        SkyCase{10, 0, "chooselevelbg_sky2.jpg"}, SkyCase{16, 59, "chooselevelbg_sky2.jpg"},
        SkyCase{17, 0, "chooselevelbg_sky1.jpg"}, SkyCase{19, 59, "chooselevelbg_sky1.jpg"},
        SkyCase{20, 0, "chooselevelbg_sky3.jpg"}, SkyCase{23, 59, "chooselevelbg_sky3.jpg"}}) {
    auto options = testing::logicOnly();
    options.clock = {c.hour, c.minute};
    MenuRun run(options);
    auto sky = run.h.image(c.sky);
    ASSERT_TRUE(sky) << c.hour << ":" << c.minute;
    // The bottom picture of the menu, full screen on the content centre.
    auto* view = sky->parent();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->child(0), sky);
    EXPECT_EQ(sky->width(), 570);
    EXPECT_EQ(sky->x, 240);
    EXPECT_EQ(sky->y, 160);
  }
}

TEST(MenuSky, StaysAsItWasWhileTheMenuIsOpenAcrossAnHour) {
  auto options = testing::logicOnly();
  options.clock = {7, 59};
  MenuRun run(options);
  run.h.backend().options().clock = {8, 0};
  run.at(5000);
  EXPECT_TRUE(run.h.image("chooselevelbg_sky3.jpg"));
  EXPECT_FALSE(run.h.image("chooselevelbg_sky1.jpg"));
}

}  // namespace
}  // namespace tilly
