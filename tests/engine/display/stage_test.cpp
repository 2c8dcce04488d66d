// The letterbox and the screen-edge pins: what a scene put at the screen's edges stays
// there when the screen changes, both ways, any number of times.
#include "engine/display/stage.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

using Edge = Stage::Edge;

TEST(Stage, PinnedObjectsKeepToTheirEdgesAndACoverCoversTheScreen) {
  Stage stage;
  stage.setScreen(1280, 720);  // wide: the edges lie 44.4 units left and right of the content
  auto topLeft = std::make_shared<Rect>(), bottomRight = std::make_shared<Rect>(),
       middle = std::make_shared<Rect>();
  auto dim = std::make_shared<Rect>();
  dim->anchorX = dim->anchorY = 0.5f;
  topLeft->x = stage.screenOriginX() + 30;
  topLeft->y = stage.screenOriginY() + 30;
  bottomRight->x = stage.contentWidth() - stage.screenOriginX() - 48;
  bottomRight->y = stage.contentHeight() - stage.screenOriginY() - 45;
  middle->x = 240;
  middle->y = 160;
  stage.pin(topLeft, Edge::Near, Edge::Near);
  stage.pin(bottomRight, Edge::Far, Edge::Far);
  stage.pin(middle, Edge::None, Edge::None);
  stage.pinCover(dim, 2);

  // Portrait, 4:3, 21:9 and back: each as a fresh start of that size would have it.
  const int screens[][2] = {{600, 1200}, {1024, 768}, {2520, 1080}, {1280, 720}, {1280, 720}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
    stage.setScreen(s[0], s[1]);
    EXPECT_FLOAT_EQ(stage.scale(), std::min(s[0] / 480.0f, s[1] / 320.0f));
    EXPECT_EQ(topLeft->x, stage.screenOriginX() + 30);
    EXPECT_EQ(topLeft->y, stage.screenOriginY() + 30);
    EXPECT_EQ(bottomRight->x, stage.contentWidth() - stage.screenOriginX() - 48);
    EXPECT_EQ(bottomRight->y, stage.contentHeight() - stage.screenOriginY() - 45);
    EXPECT_FLOAT_EQ(middle->x, 240);
    EXPECT_FLOAT_EQ(middle->y, 160);
    EXPECT_NEAR(dim->width(), stage.viewableContentWidth() + 2, 1e-3);
    EXPECT_NEAR(dim->height(), stage.viewableContentHeight() + 2, 1e-3);
    EXPECT_FLOAT_EQ(dim->x, 240);
    EXPECT_FLOAT_EQ(dim->y, 160);
  }

  // Moved by the scene after it was pinned (a button sliding in): it keeps its new
  // distance from the edge.
  topLeft->x = stage.screenOriginX() + 12;
  stage.setScreen(2520, 1080);
  stage.setScreen(960, 640);
  EXPECT_EQ(topLeft->x, stage.screenOriginX() + 12);
  EXPECT_EQ(topLeft->y, stage.screenOriginY() + 30);

  // A pin ends with its object: nothing moves what has gone.
  topLeft->x = 7;
  stage.unpin(*topLeft);
  bottomRight.reset();
  stage.setScreen(600, 1200);
  EXPECT_FLOAT_EQ(topLeft->x, 7);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A phone by its short side in CSS pixels; a fingertip is 44 of them, in content units.
TEST(Stage, APhoneIsKnownByItsShortSideInCssPixels) {
  struct Case {
    int width, height;
    float ratio;
    bool phone;
    float finger;  // content units
  };
  const Case cases[] = {
      {1136, 640, 2, true, 44},      // 568 x 320 across: one CSS pixel a unit
      {2532, 1170, 3, true, 36.1f},  // 844 x 390
      {640, 1136, 2, true, 66},      // upright: 320 CSS pixels for 480 units
      {960, 640, 1, false, 0},       // the desktop's window
      {2360, 1640, 2, false, 0},     // a tablet
      {3840, 2160, 1, false, 0},
  };
  for (const Case& c : cases) {
    Stage s;
    s.setPixelRatio(c.ratio);
    s.setScreen(c.width, c.height);
    EXPECT_EQ(s.phone(), c.phone) << c.width << "x" << c.height;
    EXPECT_NEAR(s.fingerUnits(), c.finger, 0.1f) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace engine
