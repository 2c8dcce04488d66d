// Every scene on screens of any shape from 1:2 to 21:9: its own art runs on past the
// 480 x 320 stage to the screen's edges (no plain strips), and a scene resized to a shape
// is laid out as a fresh start at that shape would lay it out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/display/stage.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using tilly::testing::Harness;

struct Screen {
  int width, height;
};
const Screen kScreens[] = {{600, 1200}, {1024, 768}, {2520, 1080}};  // 1:2, 4:3, 21:9
const char* const kScenes[] = {"logoscreen", "slidemenu", "puzzle_1", "coloringbook.drawing"};

std::unique_ptr<Harness> start(const char* scene, int width, int height) {
  engine::HeadlessOptions o;
  o.screenWidth = width;
  o.screenHeight = height;
  auto h = std::make_unique<Harness>(o, 1, false);
  h->game().rated = 1;  // no rate prompt over the menu
  h->game().scenes().levelVar = 3;
  h->game().scenes().rotvalue = false;
  h->goTo(scene);
  return h;
}

std::string name(const char* scene, const Screen& s) {
  return std::string(scene) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
}

TEST(AnyScreen, EachSceneShowsItsOwnArtToTheScreensEdges) {
  for (const char* scene : kScenes) {
    for (const auto& s : kScreens) {
      SCOPED_TRACE(name(scene, s));
      auto h = start(scene, s.width, s.height);
      h->advance(5000);
      auto frame = h->e().renderer()->readFrame();
      ASSERT_TRUE(frame);
      const engine::Colour bg = h->e().stage().background;
      auto plain = [&](int x, int y) {
        const uint8_t* p = &frame->rgba[(static_cast<size_t>(y) * frame->width + x) * 4];
        return p[0] == bg.r && p[1] == bg.g && p[2] == bg.b;
      };
      // The outermost row and column on each side: a strip of letterbox would be plain
      // background from one end to the other.
      auto plainRow = [&](int y) {
        for (int x = 0; x < frame->width; ++x)
          if (!plain(x, y)) return false;
        return true;
      };
      auto plainColumn = [&](int x) {
        for (int y = 0; y < frame->height; ++y)
          if (!plain(x, y)) return false;
        return true;
      };
      EXPECT_FALSE(plainRow(0));
      EXPECT_FALSE(plainRow(frame->height - 1));
      EXPECT_FALSE(plainColumn(0));
      EXPECT_FALSE(plainColumn(frame->width - 1));
    }
  }
}

TEST(AnyScreen, AResizedSceneIsLaidOutAsAFreshStartAtThatSize) {
  for (const char* scene : kScenes) {
    for (const auto& s : kScreens) {
      SCOPED_TRACE(name(scene, s));
      auto fresh = start(scene, s.width, s.height);
      auto resized = start(scene, 960, 640);
      // There and back once, then to the shape.
      resized->e().stage().setScreen(s.width, s.height);
      resized->e().stage().setScreen(960, 640);
      resized->e().stage().setScreen(s.width, s.height);
      fresh->advance(5000);
      resized->advance(5000);
      EXPECT_FLOAT_EQ(resized->e().stage().scale(), fresh->e().stage().scale());
      // Every picture and touch target where the fresh start has it, at its size.
      auto shown = [](Harness& h) {
        return h.find([](const engine::DisplayObject& o) {
          return o.effectivelyVisible() && o.kind() != engine::Kind::Group;
        });
      };
      const auto a = shown(*fresh), b = shown(*resized);
      ASSERT_EQ(a.size(), b.size());
      for (size_t i = 0; i < a.size(); ++i) {
        const engine::Point pa = a[i]->localToContent({0, 0}), pb = b[i]->localToContent({0, 0});
        EXPECT_NEAR(pa.x, pb.x, 0.5) << i;
        EXPECT_NEAR(pa.y, pb.y, 0.5) << i;
        EXPECT_NEAR(a[i]->width() * a[i]->xScale, b[i]->width() * b[i]->xScale, 0.5) << i;
      }
    }
  }
}

// The same pixels, not only the same layout: a menu taken through portrait and 4:3 and
// back to where it started draws exactly what a game started there draws.
TEST(AnyScreen, AMenuResizedAndBackDrawsTheSamePixelsAsAFreshStart) {
  auto fresh = start("slidemenu", 960, 640);
  auto resized = start("slidemenu", 960, 640);
  fresh->advance(3500);
  for (const auto& s : {Screen{600, 1200}, Screen{1024, 768}, Screen{960, 640}}) {
    resized->e().stage().setScreen(s.width, s.height);
    resized->advance(1000);
  }
  resized->advance(500);
  auto a = fresh->e().renderer()->readFrame(), b = resized->e().renderer()->readFrame();
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width, b->width);
  ASSERT_EQ(a->height, b->height);
  size_t differ = 0;
  for (size_t i = 0; i < a->rgba.size(); i += 4)
    if (std::memcmp(&a->rgba[i], &b->rgba[i], 4) != 0) ++differ;
  EXPECT_EQ(differ, 0u);
}

}  // namespace
