// Every scene at the shapes a child's screen may have, from an upright phone (1:2) to 21:9:
// its backdrops are drawn from their own pictures and run-ons only, each picture once and
// the right way round, together covering the screen; and what a child touches lies wholly
// on the screen, its middle and its inner corners taken by no other control.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/shared/run_ons.hpp"
#include "tests/support/harness.hpp"

namespace {

using tilly::testing::Harness;

struct Shape {
  int width, height;
};
const Shape kShapes[] = {{600, 1200}, {768, 1024}, {1024, 768}, {1136, 640}, {2520, 1080}};

// A scene as a child reaches it, and the backdrops it shows.
struct Visit {
  const char* name;
  engine::LocalTime clock;
  std::function<void(Harness&)> reach;
  std::vector<std::string> backdrops;
};

void tapImage(Harness& h, const std::string& file) {
  const auto o = h.image(file);
  ASSERT_TRUE(o) << file;
  const engine::Point c = o->contentCentre();
  h.tap(c.x, c.y);
}

void toMenu(Harness& h) {
  h.goTo("slidemenu");
  h.advance(5000);  // every corner button in and armed
}

void toInfo(Harness& h) {
  toMenu(h);
  tapImage(h, "clownbutton.png");
  h.advance(500);
  h.tap(450, 30);  // the promotion card's close corner
  h.advance(2500);
}

void solve(Harness& h) {
  h.game().scenes().levelVar = 1;
  h.game().scenes().rotvalue = false;
  h.goTo("puzzle_1");
  h.advance(4000);
  for (const auto& piece : h.images("motive_1.jpg")) {
    const int k = piece->getInt("num");
    const float fx = 240 + ((k - 1) % 2 == 0 ? -78.f : 78.f), fy = 160 + (k <= 2 ? -78.f : 78.f);
    h.drag(piece->x, piece->y, fx, fy);
    h.advance(500);
  }
  h.advance(6000);  // star bursts, and the first balloons up
}

const std::vector<Visit>& visits() {
  static const std::vector<Visit> v = {
      {"logo, the studio",
       {12, 0},
       [](Harness& h) { h.goTo("logoscreen"), h.advance(500); },
       {"zanduscreen.jpg", "wimbloscreen.jpg"}},
      {"logo, the family",
       {12, 0},
       [](Harness& h) { h.goTo("logoscreen"), h.advance(3200); },
       {"wimbloscreen.jpg"}},
      {"menu, morning", {8, 30}, toMenu, {"chooselevelbg_sky1.jpg", "chooselevelbg.png"}},
      {"menu, day", {10, 30}, toMenu, {"chooselevelbg_sky2.jpg", "chooselevelbg.png"}},
      {"menu, night", {22, 0}, toMenu, {"chooselevelbg_sky3.jpg", "chooselevelbg.png"}},
      {"puzzle",
       {12, 0},
       [](Harness& h) {
         h.game().scenes().levelVar = 1;
         h.game().scenes().rotvalue = false;
         h.goTo("puzzle_1");
         h.advance(4000);
       },
       {"bg1@2x.jpg"}},
      {"reward", {12, 0}, solve, {"bg1@2x.jpg"}},
      {"colouring menu",
       {12, 0},
       [](Harness& h) {
         h.goTo("coloringbook.drawing");
         h.advance(3000);
       },
       {"coloringbook/images/menusky.png", "coloringbook/images/menuBG.png"}},
      {"colouring board",
       {12, 0},
       [](Harness& h) {
         h.goTo("coloringbook.drawing");
         h.advance(3000);
         tapImage(h, "coloringbook/images/motiveBtn1.png");
         h.advance(2000);
       },
       {}},
      // The info screen lies over the menu, whose backdrop is drawn beneath it.
      {"info screen",
       {12, 0},
       toInfo,
       {"infoscreen.png", "chooselevelbg_sky2.jpg", "chooselevelbg.png"}},
      {"parents' gate",
       {12, 0},
       [](Harness& h) {
         toInfo(h);
         h.tap(324, 256);  // the vote icon: the gate comes first
         h.advance(500);
       },
       {"infoscreen.png", "chooselevelbg_sky2.jpg", "chooselevelbg.png"}},
  };
  return v;
}

std::unique_ptr<Harness> visit(const Visit& v, const Shape& s) {
  engine::HeadlessOptions o;
  o.screenWidth = s.width;
  o.screenHeight = s.height;
  o.clock = v.clock;
  auto h = std::make_unique<Harness>(o, 2, false);
  h->game().rated = 1;  // no rate prompt over the menu
  v.reach(*h);
  return h;
}

std::string shapeName(const Shape& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Every backdrop picture and run-on the game has, by file: which backdrop it belongs to.
std::map<std::string, std::string> backdropFamilies() {
  std::map<std::string, std::string> family;
  for (const auto& r : tilly::runOnPictures()) {
    family[r.backdrop] = r.backdrop;
    family[r.name] = r.backdrop;
  }
  return family;
}

// Each backdrop is drawn from its own pictures only, each once and the right way round, and
// together they cover the screen.
void checkBackdrops(Harness& h, const Visit& v, const Shape& s) {
  static const auto family = backdropFamilies();
  auto& display = h.e().display();
  // The texture of each file of every backdrop family (the cache's, as drawn).
  std::map<engine::TextureId, std::string> files;
  for (const auto& [file, backdrop] : family)
    if (auto t = display.texture(file)) files[t->id] = file;
  const engine::DrawList list = h.e().drawList();
  std::map<std::string, int> quads;
  struct Quad {
    float x0, y0, x1, y1;
  };
  std::vector<Quad> covered;
  for (const auto& item : list.items) {
    if (item.type != engine::DrawItem::Type::Batch) continue;
    const auto it = files.find(item.batch.texture);
    if (item.batch.texture == 0 || it == files.end()) continue;
    const std::string& file = it->second;
    const auto& p = item.batch.vertices;
    for (size_t q = 0; q + 3 < p.size(); q += 4) {
      ++quads[file];
      EXPECT_LT(p[q].u, p[q + 2].u) << file << " flipped across";
      EXPECT_LT(p[q].v, p[q + 2].v) << file << " upside down";
      covered.push_back({p[q].x, p[q].y, p[q + 2].x, p[q + 2].y});
    }
  }
  const std::set<std::string> own(v.backdrops.begin(), v.backdrops.end());
  for (const auto& [file, n] : quads) {
    EXPECT_TRUE(own.count(family.at(file))) << file << " belongs to another scene";
    EXPECT_EQ(n, 1) << file << " drawn more than once";
  }
  if (own.empty()) return;  // the board's white canvas is its own plain backdrop
  // Together they reach every edge and corner of the screen, and its middle.
  for (float fx : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
    for (float fy : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      const float x = std::clamp(fx * s.width, 0.5f, s.width - 0.5f);
      const float y = std::clamp(fy * s.height, 0.5f, s.height - 0.5f);
      bool in = false;
      for (const auto& c : covered) in = in || (x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1);
      EXPECT_TRUE(in) << "no backdrop at pixel " << x << ", " << y;
    }
}

// What a child touches on each scene: the controls with a handler that are on show, but
// not the backdrops and catchers that take every touch, the pieces and balloons that a
// child moves about, nor the carousel's pictures parked beside the screen.
std::vector<engine::ObjectRef> controls(Harness& h) {
  return h.find([](const engine::DisplayObject& o) {
    if (!o.hasTouchHandler() || !o.effectivelyVisible()) return false;
    if (o.kind() == engine::Kind::Sprite || o.kind() == engine::Kind::Rect) return false;
    if (o.kind() != engine::Kind::Image) return false;
    const auto& img = static_cast<const engine::Image&>(o);
    if (img.pastEdge != engine::Image::PastEdge::None) return false;
    const std::string& f = img.file();
    if (f.starts_with("motive_")) return false;
    if (f.starts_with("levelbutton") && std::abs(o.x - 240) > 1) return false;
    return true;
  });
}

// The size a control takes touches over, about its middle: its box, or for a masked
// picture (the carousel's card in its wider picture) the part its mask lets touch.
std::pair<float, float> touchSize(const engine::DisplayObject& c) {
  const float w = c.width() * std::abs(c.xScale), h = c.height() * std::abs(c.yScale);
  if (!c.hitTestMasked) return {w, h};
  const engine::Point m = c.contentCentre();
  float across = 0, down = 0;
  constexpr int kSteps = 128;
  for (int i = 0; i <= kSteps; ++i) {
    const float f = static_cast<float>(i) / kSteps - 0.5f;
    if (c.containsContentPoint({m.x + f * w, m.y})) across = std::max(across, 2 * std::abs(f * w));
    if (c.containsContentPoint({m.x, m.y + f * h})) down = std::max(down, 2 * std::abs(f * h));
  }
  return {across, down};
}

// Every control lies wholly on the screen, its middle and inner corners its own.
void checkControls(Harness& h) {
  const auto& st = h.e().stage();
  const float left = st.screenOriginX(), top = st.screenOriginY();
  const float right = left + st.viewableContentWidth(), bottom = top + st.viewableContentHeight();
  const auto all = controls(h);
  const std::set<engine::ObjectRef> isControl(all.begin(), all.end());
  for (const auto& c : all) {
    const auto& img = static_cast<const engine::Image&>(*c);
    SCOPED_TRACE(img.file());
    const engine::Point m = c->contentCentre();
    const auto [w, ht] = touchSize(*c);
    // Under a veil or a catcher (the gate over the info screen, the info screen over
    // the menu, the colouring menu over its board) a control waits out of reach.
    bool beneath = false;
    for (const auto& hit : h.e().input().hitTest(m)) {
      if (hit == c) break;
      beneath = beneath || !isControl.count(hit);
    }
    if (beneath) continue;
    constexpr float kRound = 0.01f;
    EXPECT_GE(m.x - w / 2, left - kRound);
    EXPECT_LE(m.x + w / 2, right + kRound);
    EXPECT_GE(m.y - ht / 2, top - kRound);
    EXPECT_LE(m.y + ht / 2, bottom + kRound);
    // Its middle and the inner corners of its box, where it takes touches, are its own.
    for (const engine::Point p :
         {m, engine::Point{m.x - w / 4, m.y - ht / 4}, engine::Point{m.x + w / 4, m.y - ht / 4},
          engine::Point{m.x - w / 4, m.y + ht / 4}, engine::Point{m.x + w / 4, m.y + ht / 4}}) {
      if (!c->containsContentPoint(p)) continue;
      const auto hits = h.e().input().hitTest(p);
      ASSERT_FALSE(hits.empty());
      EXPECT_TRUE(hits.front() == c)
          << "covered at " << p.x << ", " << p.y << " by "
          << (hits.front()->kind() == engine::Kind::Image
                  ? static_cast<const engine::Image&>(*hits.front()).file()
                  : std::string("a shape"));
    }
  }
  // The page dots show under the carousel's card, not behind it.
  for (const auto& dot : h.images("slidepoint_off.png")) {
    const engine::Point p = dot->contentCentre();
    for (const auto& hit : h.e().input().hitTest(p)) {
      const auto* img = dynamic_cast<const engine::Image*>(hit.get());
      EXPECT_FALSE(img && img->file().starts_with("levelbutton")) << "a dot under the card";
    }
  }
}

TEST(EveryShape, BackdropsAreTheirOwnPicturesAndControlsAreOnScreenAndClear) {
  for (const auto& v : visits()) {
    for (const auto& s : kShapes) {
      SCOPED_TRACE(std::string(v.name) + " at " + shapeName(s));
      auto h = visit(v, s);
      checkBackdrops(*h, v, s);
      checkControls(*h);
    }
  }
}

}  // namespace
