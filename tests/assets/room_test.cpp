// Pictures that must leave room for what the game shows with them: the carousel cards
// end above the page dots and inside the screen, the colouring-book badge keeps clear of
// the logo's tapping hand, and the colouring pages fill the free part of the board with
// bold lines, clear of the bar and the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/shared/asset_manifest.hpp"
#include "pixels.hpp"

namespace {

using assets_test::load;
using assets_test::Pixels;

// A picture and its twin, with the pixels per unit of each.
struct Twin {
  std::string file;
  double scale;
};
std::vector<Twin> twins(const std::string& name) {
  return {{name, 1}, {tilly::highResName(name), 2}};
}

struct Box {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  void add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
};

// In units, the box around every pixel that passes `keep` (pixel edges, not centres).
template <class Keep>
Box extent(const Pixels& p, double scale, Keep keep) {
  Box b;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (keep(x, y)) {
        b.add(x / scale, y / scale);
        b.add((x + 1) / scale, (y + 1) / scale);
      }
  return b;
}

// A backdrop the game runs on past the screen's edges, mirrored, shows its own edges in the
// middle of a wide or tall screen: an outline drawn along them would be a dark line
// there (the menu's meadow once had one: a band across a portrait screen). Along each edge
// that is run on, no stretch of a tenth of it may be much darker than a few pixels in.
TEST(Room, BackdropsRunOnPastTheScreenHaveNoLineAlongTheirEdges) {
  struct Backdrop {
    std::string file;
    bool rows;  // run on above and below too, not only to the sides
  };
  const Backdrop backdrops[] = {{"chooselevelbg@2x.png", true},
                                {"chooselevelbg_sky1@2x.jpg", true},
                                {"chooselevelbg_sky2@2x.jpg", true},
                                {"chooselevelbg_sky3@2x.jpg", true},
                                {"bg1@2x.jpg", true},
                                {"overlay@2x.png", true},
                                {"coloringbook/images/catchimage@2x.png", true},
                                {"coloringbook/images/menusky@2x.png", true},
                                {"coloringbook/images/menuBG@2x.png", true},
                                {"coloringbook/images/bottomBar@2x.png", false}};
  auto luma = [](const std::array<int, 4>& c) {
    return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000;
  };
  for (const auto& b : backdrops) {
    SCOPED_TRACE(b.file);
    const Pixels p = load(b.file);
    ASSERT_GT(p.w, 16);
    struct Edge {
      const char* name;
      int length;
      std::function<std::pair<int, int>(int along, int in)> at;  // (x, y)
    };
    std::vector<Edge> edges = {{"left", p.h,
                                [&](int a, int in) {
                                  return std::pair{in, a};
                                }},
                               {"right", p.h, [&](int a, int in) {
                                  return std::pair{p.w - 1 - in, a};
                                }}};
    if (b.rows) {
      edges.push_back({"top", p.w, [&](int a, int in) { return std::pair{a, in}; }});
      edges.push_back({"bottom", p.w, [&](int a, int in) { return std::pair{a, p.h - 1 - in}; }});
    }
    for (const auto& e : edges) {
      int run = 0, longest = 0;
      for (int a = 0; a < e.length; ++a) {
        const auto [x0, y0] = e.at(a, 0);
        const auto [x1, y1] = e.at(a, 8);
        const bool line = p.alpha(x0, y0) == 255 && p.alpha(x1, y1) == 255 &&
                          luma(p.at(x0, y0)) < luma(p.at(x1, y1)) - 40;
        run = line ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      EXPECT_LT(longest, e.length / 10) << "a dark line along the " << e.name << " edge";
    }
  }
}

// The menu centres a card on content (240, 160): the picture spans content y 32..288
// and x -16..496, and the page dots lie under it at content y 262..278 (picture 230..246).
TEST(Room, CarouselCardsEndAboveThePageDotsAndInsideTheScreen) {
  std::vector<std::string> names = {"levelbutton_mask.png"};
  for (int n = 1; n <= 11; ++n) names.push_back("levelbutton" + std::to_string(n) + ".png");
  for (const auto& name : names) {
    for (const auto& [file, scale] : twins(name)) {
      SCOPED_TRACE(file);
      const Pixels p = load(file);
      ASSERT_EQ(p.w, int(512 * scale));
      const Box card = extent(p, scale, [&](int x, int y) { return p.alpha(x, y) > 0; });
      // A rounded card of 432 by 212 from y 6, in the middle of the picture.
      EXPECT_NEAR(card.x0, 40, 1.5);
      EXPECT_NEAR(card.x1, 472, 1.5);
      EXPECT_NEAR(card.y0, 6, 1.5);
      EXPECT_NEAR(card.y1, 218, 1.5);
      // Rounded: the corners of that box let the menu through.
      EXPECT_EQ(p.alpha(int(41 * scale), int(7 * scale)), 0);
      EXPECT_EQ(p.alpha(int(471 * scale), int(217 * scale)), 0);
      EXPECT_EQ(p.alpha(int(256 * scale), int(112 * scale)), 255);
    }
  }
}

// The logo's hand taps the piece at content (304..356, 224..276); the badge, at 0.75 in
// the screen's bottom-right corner, keeps its whole upper left clear for it.
TEST(Room, ColouringBadgeLeavesTheHandsCornerClear) {
  for (const auto& [file, scale] : twins("colorad.png")) {
    SCOPED_TRACE(file);
    const Pixels p = load(file);
    ASSERT_EQ(p.w, int(224 * scale));
    long inCorner = 0, solid = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        // The pixel's far edge, so a pixel only touching the clear part counts too.
        const double ux = (x + 1) / scale, uy = (y + 1) / scale;
        const bool clear = ux <= 72 || (ux <= 150 && uy <= 118);
        inCorner += clear && p.alpha(x, y) > 0;
        solid += p.alpha(x, y) == 255;
      }
    EXPECT_EQ(inCorner, 0) << "the badge reaches into the hand's corner";
    // And it is a real badge, filling much of the lower right.
    const double allowed = (224 - 150) * 170 + (150 - 72) * (170 - 118);
    EXPECT_GT(solid / (scale * scale), 0.4 * allowed);
    const Box b = extent(p, scale, [&](int x, int y) { return p.alpha(x, y) == 255; });
    EXPECT_GT(b.x1, 214);
    EXPECT_GT(b.y1, 160);
    EXPECT_LT(b.x0, 90);
    EXPECT_LT(b.y0, 40);
  }
}

// Where the board's controls lie over a colouring page, in page units: the bar from y 242
// and the round buttons (the top three and, above the bar, the size dot and three tools).
bool underControls(double x, double y) {
  if (y >= 242) return true;
  static const double buttons[][2] = {{75, 50},   {435, 50},  {495, 50}, {75, 237},
                                      {391, 237}, {443, 237}, {495, 237}};
  for (const auto& b : buttons)
    if (std::hypot(x - b[0], y - b[1]) < 28) return true;
  return false;
}

struct PageLook {
  long dark = 0, hidden = 0, thin = 0;
  Box hiddenAt;  // where the hidden lines are
  Box drawing;
  double enclosed = 0;    // unit² of paper inside the lines, out of reach of the page's edge
  int fingerRegions = 0;  // enclosed regions a small finger can paint in (20 units across)
};

PageLook look(const Pixels& p, double scale) {
  PageLook r;
  const int w = p.w, h = p.h;
  std::vector<char> dark(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dark[size_t(y) * w + x] = p.at(x, y)[0] < 128;
  // Runs of dark pixels along rows and columns: a line is as thick as the shorter run
  // through its pixel (across a slanted line both runs are longer, never shorter).
  std::vector<int> across(size_t(w) * h), down(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w;) {
      int e = x;
      while (e < w && dark[size_t(y) * w + e]) ++e;
      for (int i = x; i < e; ++i) across[size_t(y) * w + i] = e - x;
      x = e == x ? x + 1 : e;
    }
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h;) {
      int e = y;
      while (e < h && dark[size_t(e) * w + x]) ++e;
      for (int i = y; i < e; ++i) down[size_t(i) * w + x] = e - y;
      y = e == y ? y + 1 : e;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      if (!dark[i]) continue;
      ++r.dark;
      if (underControls((x + 0.5) / scale, (y + 0.5) / scale)) {
        ++r.hidden;
        r.hiddenAt.add(x / scale, y / scale);
      }
      r.thin += std::min(across[i], down[i]) < 3.5 * scale;
      r.drawing.add(x / scale, y / scale);
      r.drawing.add((x + 1) / scale, (y + 1) / scale);
    }
  // Paper the edge reaches without crossing a line is outside the drawing; every other
  // patch of paper is a region inside it.
  std::vector<int> region(size_t(w) * h, -1);
  std::vector<size_t> todo;
  auto flood = [&](size_t start, int id) {
    long n = 0;
    region[start] = id;
    todo.assign(1, start);
    while (!todo.empty()) {
      const size_t i = todo.back();
      todo.pop_back();
      ++n;
      const int x = int(i % w), y = int(i / w);
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const size_t j = size_t(ny) * w + nx;
        if (dark[j] || region[j] != -1) continue;
        region[j] = id;
        todo.push_back(j);
      }
    }
    return n;
  };
  flood(0, 0);
  int id = 1;
  for (size_t i = 0; i < region.size(); ++i) {
    if (dark[i] || region[i] != -1) continue;
    const long n = flood(i, id++);
    r.enclosed += n / (scale * scale);
    r.fingerRegions += n / (scale * scale) >= 20 * 20;
  }
  return r;
}

class ColouringPage : public ::testing::TestWithParam<int> {};

TEST_P(ColouringPage, FillsTheFreePartOfTheBoardWithBoldClosedLines) {
  const std::string name = "coloringbook/images/colorimage" + std::to_string(GetParam()) + ".png";
  for (const auto& [file, scale] : twins(name)) {
    SCOPED_TRACE(file);
    const Pixels p = load(file);
    ASSERT_EQ(p.w, int(570 * scale));
    const PageLook r = look(p, scale);
    EXPECT_EQ(r.hidden, 0) << "lines under the bar or a button, within x " << r.hiddenAt.x0 << ".."
                           << r.hiddenAt.x1 << ", y " << r.hiddenAt.y0 << ".." << r.hiddenAt.y1;
    // Most of the free part, about x 95..475 and y 70..238.
    EXPECT_LT(r.drawing.x0, 115);
    EXPECT_GT(r.drawing.x1, 455);
    EXPECT_LT(r.drawing.y0, 90);
    EXPECT_GT(r.drawing.y1, 218);
    EXPECT_GT(r.enclosed, 0.2 * 380 * 168);
    EXPECT_GE(r.fingerRegions, 6);
    // Bold lines: hardly a pixel of line thinner than 3.5 units (the outlines are about 5).
    EXPECT_LT(double(r.thin) / r.dark, 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(Room, ColouringPage, ::testing::Range(1, 13));

}  // namespace
