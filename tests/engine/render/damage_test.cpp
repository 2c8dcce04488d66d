/*
 * Checks which parts of the screen a frame must redraw and which batches such a partial redraw may
 * skip. The tests build small draw lists from textured quads on a 960 x 640 screen. damagedRects
 * compares the list shown with the next one and gives rectangles, or the whole screen when the
 * change is too broad; mayTouch then decides for one batch and one rectangle. Both work with a
 * margin around the geometry, so the expected numbers are slightly larger than the quads.
 */
#include "engine/render/damage.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace engine {

// GoogleTest finds this through the argument's namespace, so it stands outside the unnamed one;
// failures then show rectangles as readable text.
void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

namespace {

// A picture's quad from (x, y), w x h pixels.
DrawItem quad(float x, float y, float w, float h, TextureId texture = 1) {
  DrawItem item;
  item.batch.texture = texture;
  item.batch.vertices = {{x, y, 0, 0, 255, 255, 255, 255},
                         {x + w, y, 1, 0, 255, 255, 255, 255},
                         {x + w, y + h, 1, 1, 255, 255, 255, 255},
                         {x, y + h, 0, 1, 255, 255, 255, 255}};
  // Corners run clockwise from the top left, and the two triangles share the diagonal from 0 to 2.
  item.batch.indices = {0, 1, 2, 0, 2, 3};
  return item;
}

DrawList listOf(std::vector<DrawItem> items) {
  DrawList l;
  l.items = std::move(items);
  return l;
}

constexpr int kW = 960, kH = 640;
const PixelRect kAll{0, 0, kW, kH};

TEST(Damage, RedrawsWhereItemsWereAndAreAsSeparateRectangles) {
  const DrawItem backdrop = quad(0, 0, kW, kH, 9);
  DrawItem layer;
  layer.type = DrawItem::Type::Cached;
  DrawItem grown = layer;
  grown.cached.count = 1;  // an object added to its picture
  DrawList otherBackground = listOf({backdrop, quad(10, 10, 20, 20)});
  otherBackground.background = Colour{0, 0, 0, 255};
  const struct Case {
    const char* what;
    DrawList shown, next;
    std::vector<PixelRect> redrawn;
  } cases[] = {
      {"nothing changed",
       listOf({backdrop, quad(10, 10, 20, 20)}),
       listOf({backdrop, quad(10, 10, 20, 20)}),
       {}},
      {"a button moved a little: where it was and is, with a margin",
       listOf({backdrop, quad(100.5f, 100, 50, 50)}),
       listOf({backdrop, quad(104, 100, 50, 50)}),
       {{98, 98, 58, 54}}},
      {"a button and a far cloud: two rectangles, not a box around both",
       listOf({backdrop, quad(10, 10, 20, 20), quad(900, 600, 20, 20)}),
       listOf({backdrop, quad(10, 12, 20, 20), quad(902, 600, 20, 20)}),
       {{8, 8, 24, 26}, {898, 598, 26, 24}}},
      {"an item gone and one come",
       listOf({backdrop, quad(10, 10, 20, 20)}),
       listOf({backdrop, quad(500, 300, 20, 20), quad(530, 300, 20, 20)}),
       {{8, 8, 24, 24}, {498, 298, 54, 24}}},
      {"off the screen: only what shows",
       listOf({backdrop, quad(-50, -50, 60, 60)}),
       listOf({backdrop, quad(-50, -40, 60, 60)}),
       {{0, 0, 12, 22}}},
      {"most of the screen: all of it",
       listOf({backdrop, quad(0, 0, 800, 500)}),
       listOf({backdrop, quad(1, 0, 800, 500)}),
       {kAll}},
      {"another background", listOf({backdrop, quad(10, 10, 20, 20)}), otherBackground, {kAll}},
      {"a layer's picture changed", listOf({backdrop, layer}), listOf({backdrop, grown}), {kAll}},
  };
  // Rectangles get 2 pixels on each side, are rounded outwards and cut to the screen. The moved
  // button spans 100.5 to 154 across, so 98.5 to 156, which gives x 98 and width 58. Neighbours
  // may be joined: the quads at 500 and 530 share one rectangle.
  for (const auto& c : cases) EXPECT_EQ(damagedRects(c.shown, c.next, kW, kH), c.redrawn) << c.what;
}

TEST(Damage, ARectangleReachingIntoAPictureDrawnWholeTakesItIn) {
  const DrawItem card = quad(100, 100, 200, 100, 2);  // drawn whole: texture 2
  const DrawList shown = listOf({card, quad(280, 150, 40, 10)});
  const DrawList next = listOf({card, quad(282, 150, 40, 10)});
  auto whole = [](const Batch& b) { return b.texture == 2; };
  EXPECT_EQ(damagedRects(shown, next, kW, kH), (std::vector<PixelRect>{{278, 148, 46, 14}}));
  // Only the small quad moved, but its rectangle overlaps the card, so the result is the union of
  // both: x from 98 to 324, width 226, and y from 98 to 202, height 104.
  EXPECT_EQ(damagedRects(shown, next, kW, kH, whole), (std::vector<PixelRect>{{98, 98, 226, 104}}));
}

TEST(Damage, ARedrawCutToARectangleSkipsOnlyBatchesThatCannotReachIt) {
  const PixelRect button{100, 100, 50, 50};
  DrawItem lost = quad(0, 0, 10, 10);
  // Comparisons with NaN are false, so a plain bounds test could drop this batch without notice;
  // it has to count as touching.
  lost.batch.vertices[1].x = std::numeric_limits<float>::quiet_NaN();
  const struct Case {
    const char* what;
    DrawItem item;
    bool drawn;
  } cases[] = {
      {"the backdrop under it", quad(0, 0, kW, kH), true},
      {"far away", quad(500, 300, 20, 20), false},
      {"ending a pixel and a half short of it: its edge may be sampled", quad(40, 100, 58.5f, 10),
       true},
      {"ending three pixels short of it", quad(40, 100, 57, 10), false},
      {"below it, beyond the margin", quad(100, 153, 10, 10), false},
      {"below it, within the margin", quad(100, 151, 10, 10), true},
      {"a vertex that is not a number: it may reach anywhere", lost, true},
      {"off the screen", quad(-100, -100, 50, 50), false},
  };
  // The button spans 100 to 150 each way. A gap of 1.5 pixels (an edge at 98.5) still counts as
  // touching, a gap of 3 (an edge at 97, or a top at 153) doesn't.
  for (const auto& c : cases) EXPECT_EQ(mayTouch(c.item.batch, button, kW, kH), c.drawn) << c.what;
}

}  // namespace
}  // namespace engine
