// The kiosk's corner hold: three seconds of a finger in one corner of the visible screen,
// on a screen of any shape, and nothing shorter, elsewhere or wandering.
#include "engine/input/corner_hold.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Step {
  Phase phase;
  Point at;
  Ms t;
};

TEST(CornerHold, ThreeSecondsInOneCornerAndNothingElse) {
  Stage wide;
  wide.setScreen(2520, 1080);  // the visible screen runs from x -133 to 613
  const float left = wide.screenOriginX() + 5, right = 480 - wide.screenOriginX() - 5;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Ms asked;  // when it is due, or -1 for never (checked until 10 s)
  };
  const Case cases[] = {
      {"held in the top left", {{Phase::Began, {left, 5}, 0}}, 3000},
      {"held in the bottom right, moving a little",
       {{Phase::Began, {right, 315}, 0}, {Phase::Moved, {right - 30, 290}, 1000}},
       3000},
      {"lifted after 2.9 s", {{Phase::Began, {left, 5}, 0}, {Phase::Ended, {left, 5}, 2900}}, -1},
      {"cancelled", {{Phase::Began, {left, 5}, 0}, {Phase::Cancelled, {left, 5}, 100}}, -1},
      {"in the content's corner, not the screen's", {{Phase::Began, {5, 5}, 0}}, -1},
      {"the middle", {{Phase::Began, {240, 160}, 0}}, -1},
      {"slid out of the corner and back",
       {{Phase::Began, {left, 5}, 0},
        {Phase::Moved, {left + 100, 5}, 1000},
        {Phase::Moved, {left, 5}, 1500}},
       -1},
      {"slid in from elsewhere",
       {{Phase::Began, {240, 160}, 0}, {Phase::Moved, {left, 5}, 100}},
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CornerHold hold;
    size_t next = 0;
    Ms asked = -1;
    for (Ms t = 0; t <= 10000; t += 1000.0 / 60) {
      while (next < c.steps.size() && c.steps[next].t <= t) {
        hold.feed(wide, c.steps[next].phase, c.steps[next].at, t);
        ++next;
      }
      if (hold.due(t)) {
        EXPECT_EQ(asked, -1) << "told twice";
        asked = t;
      }
    }
    if (c.asked < 0) {
      EXPECT_EQ(asked, -1);
    } else {
      EXPECT_NEAR(asked, c.asked, 1000.0 / 60);
    }
  }
}

}  // namespace
}  // namespace engine
