// Pictures are sharp on every screen up to 3840 x 2160: each picture on show has at least
// one texel for every device pixel it covers, at a start at that size and after a resize.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/display/sprite.hpp"
#include "engine/display/stage.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"
#include "tests/support/harness.hpp"

namespace {

using tilly::testing::Harness;

// Texels per device pixel of the least sharp picture on show, and its name.
struct Least {
  float ratio = 1e9f;
  std::string file;
};

Least leastSharp(Harness& h) {
  Least least;
  const float scale = h.e().stage().scale();
  for (const auto& o :
       h.find([](const engine::DisplayObject& o) { return o.effectivelyVisible(); })) {
    // Device pixels a unit of the object's own covers, along its narrower axis.
    const engine::Point a = o->localToContent({0, 0}), bx = o->localToContent({1, 0}),
                        by = o->localToContent({0, 1});
    const float shown =
        scale * std::min(std::hypot(bx.x - a.x, bx.y - a.y), std::hypot(by.x - a.x, by.y - a.y));
    if (shown <= 0.05f * scale) continue;  // popping in or out, too small to judge
    // Off the screen (a balloon let go below its bottom edge): nobody sees it. A frame of
    // an atlas draws only its stored pixels, without the empty border cut from it.
    const float w = o->width(), ht = o->height();
    float left = -o->anchorX * w, top = -o->anchorY * ht, right = left + w, bottom = top + ht;
    if (o->kind() == engine::Kind::Sprite) {
      const auto& sp = static_cast<const engine::Sprite&>(*o);
      if (const engine::SheetFrame* f = sp.sheetFrame(); f && sp.sheet()) {
        const float upp = sp.sheet()->unitsPerPixel;
        left += f->colourRect.x * upp;
        top += f->colourRect.y * upp;
        right = left + f->colourRect.width * upp;
        bottom = top + f->colourRect.height * upp;
      }
    }
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Point corner :
         {engine::Point{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
      const engine::Point c = o->localToContent(corner);
      x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x),
      y1 = std::max(y1, c.y);
    }
    const auto& st = h.e().stage();
    if (x1 <= st.screenOriginX() || y1 <= st.screenOriginY() ||
        x0 >= st.screenOriginX() + st.viewableContentWidth() ||
        y0 >= st.screenOriginY() + st.viewableContentHeight())
      continue;
    float texelsPerUnit = 0;
    std::string file;
    if (o->kind() == engine::Kind::Image) {
      const auto& img = static_cast<const engine::Image&>(*o);
      if (!img.texture() || img.width() <= 0 || img.height() <= 0) continue;
      const float tw = img.region.w > 0 ? img.region.w : img.texture()->pixelWidth;
      const float th = img.region.h > 0 ? img.region.h : img.texture()->pixelHeight;
      texelsPerUnit = std::min(tw / img.width(), th / img.height());
      file = img.texture()->file.empty() ? "text" : img.texture()->file;
    } else if (o->kind() == engine::Kind::Sprite) {
      const auto& s = static_cast<const engine::Sprite&>(*o);
      if (!s.sheet() || !s.sheet()->texture) continue;
      texelsPerUnit = 1 / s.sheet()->unitsPerPixel;
      file = s.sheet()->texture->file;
    } else {
      continue;
    }
    const float ratio = texelsPerUnit / shown;
    if (ratio < least.ratio) least = {ratio, file};
  }
  return least;
}

struct Screen {
  const char* scene;
  int width, height;
};

class SharpPictures : public ::testing::TestWithParam<Screen> {};

// Each scene, settled, at a fresh start of the size and after a resize to it from 960 x 640.
TEST_P(SharpPictures, HaveATexelAPixelOrMore) {
  const Screen s = GetParam();
  for (const bool resized : {false, true}) {
    SCOPED_TRACE(resized ? "resized to it" : "started at it");
    engine::HeadlessOptions o;
    if (!resized) {
      o.screenWidth = s.width;
      o.screenHeight = s.height;
    }
    Harness h(o, 1, false);
    h.game().rated = 1;              // no rate prompt over the menu
    h.game().scenes().levelVar = 3;  // the motif a puzzle shows
    h.game().scenes().rotvalue = false;
    h.goTo(s.scene);
    if (resized) h.e().stage().setScreen(s.width, s.height);
    h.advance(5000);  // everything has come in
    h.e().drawList();
    const Least least = leastSharp(h);
    EXPECT_GE(least.ratio, 0.999f) << least.file << " at " << s.width << "x" << s.height;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SharpPictures,
    ::testing::Values(Screen{"logoscreen", 3840, 2160}, Screen{"slidemenu", 3840, 2160},
                      Screen{"slidemenu", 1920, 1080}, Screen{"slidemenu", 1280, 720},
                      Screen{"puzzle_2", 3840, 2160}, Screen{"coloringbook.drawing", 3840, 2160},
                      Screen{"coloringbook.drawing", 2160, 3840}));

// A screen, then the one it is resized to.
struct Resize {
  int width, height, thenWidth, thenHeight;
  std::string name() const {
    return std::to_string(width) + "x" + std::to_string(height) + " then " +
           std::to_string(thenWidth) + "x" + std::to_string(thenHeight);
  }
};

// A puzzle on the first screen of `r`, with its pictures loaded (a puzzle run is logic
// only unless told), solved: its reward has begun.
std::unique_ptr<tilly::testing::PuzzleRun> solvedOn(const Resize& r) {
  tilly::testing::PuzzleOptions o;
  o.render = true;
  auto run = std::make_unique<tilly::testing::PuzzleRun>(o);
  run->h.e().stage().setScreen(r.width, r.height);
  run->land();
  run->solve();
  return run;
}

// The reward's stars are thrown at twice their size: sharp there all the way, on a screen
// of each size and through a resize in the middle of the bursts.
TEST(SharpStars, HaveATexelAPixelOrMoreAllTheirWay) {
  const Resize cases[] = {{960, 640, 960, 640},
                          {1920, 1080, 1920, 1080},
                          {3840, 2160, 3840, 2160},
                          {960, 640, 3840, 2160}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name());
    auto solved = solvedOn(c);
    auto& run = *solved;
    size_t starsSeen = 0;
    for (engine::Ms t = 0; t < 4000; t += 100) {
      if (t == 2000) run.h.e().stage().setScreen(c.thenWidth, c.thenHeight);
      run.h.advance(100);
      run.h.e().drawList();
      starsSeen = std::max(
          starsSeen, run.h
                         .find([](const engine::DisplayObject& o) {
                           return o.kind() == engine::Kind::Image && o.effectivelyVisible() &&
                                  static_cast<const engine::Image&>(o).file().starts_with("star");
                         })
                         .size());
      const Least least = leastSharp(run.h);
      ASSERT_GE(least.ratio, 0.999f) << least.file << " at " << t << " ms";
    }
    EXPECT_GE(starsSeen, 30u);
  }
}

// The reward's balloons fly at up to 0.8 of their frames' size: their atlas's twin is sharp
// there, for balloons made at the screen's size and for those flying through a resize.
TEST(SharpBalloons, HaveATexelAPixelOrMoreThroughAResize) {
  const Resize cases[] = {
      {3840, 2160, 1920, 1080}, {1280, 720, 3840, 2160}, {960, 640, 2560, 1440}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name());
    auto solved = solvedOn(c);
    auto& run = *solved;
    run.h.advance(8000);  // a few balloons up and grown
    auto balloons = [&] {
      return run.h.find([](const engine::DisplayObject& o) {
        return o.kind() == engine::Kind::Sprite && o.effectivelyVisible();
      });
    };
    ASSERT_GE(balloons().size(), 4u);
    run.h.e().drawList();
    Least least = leastSharp(run.h);
    EXPECT_GE(least.ratio, 0.999f) << least.file;
    run.h.e().stage().setScreen(c.thenWidth, c.thenHeight);
    run.h.advance(100);
    run.h.e().drawList();
    least = leastSharp(run.h);
    EXPECT_GE(least.ratio, 0.999f) << least.file << " after the resize";
    // The frames stay the size they were: a twin shows the same balloon.
    for (const auto& b : balloons()) {
      EXPECT_NEAR(b->width(), 132, 0.01);
      EXPECT_NEAR(b->height(), 168, 0.01);
    }
  }
}

}  // namespace
