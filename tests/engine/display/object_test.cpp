// The display tree: transforms, insertion, order, safe removal.
#include "engine/display/object.hpp"

#include <gtest/gtest.h>

#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"

namespace engine {
namespace {

// Each test gets an engine of its own, so object counts, focus and listeners never carry over from
// one test to the next.
struct ObjectTest : ::testing::Test {
  Engine e{Backend{}, EngineOptions{}};
};

void expectNear(Point a, Point b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST_F(ObjectTest, AnchorRotationAndScale) {
  auto r = e.display().newRect(nullptr, 100, 50, 40, 20);
  expectNear(r->contentCentre(), {100, 50});
  // With the anchor at 0, 0 the position (100, 50) is the top-left corner, so the centre of the 40
  // x 20 box lies at (100 + 20, 50 + 10).
  r->anchorX = 0;
  r->anchorY = 0;
  expectNear(r->contentCentre(), {120, 60});
  // The centre's offset from the anchor, (20, 10), turns to (-10, 20), which gives (90, 70).
  r->rotation = 90;  // clockwise: the box hangs below-left of its anchor
  expectNear(r->contentCentre(), {90, 70});
  r->rotation = 0;
  // The box stretches away from its anchor: 80 wide, from x 100 to 180, so 179 is inside and 181
  // is not.
  r->xScale = 2;
  expectNear(r->contentCentre(), {140, 60});
  EXPECT_TRUE(r->containsContentPoint({179, 61}));
  EXPECT_FALSE(r->containsContentPoint({181, 61}));
}

TEST_F(ObjectTest, GroupChildrenAreRelativeToTheGroupOrigin) {
  auto g = e.display().newGroup();
  g->x = 100;
  g->y = 100;
  g->xScale = g->yScale = 2;
  // The child's place is scaled before it is moved: 100 + 2 * 10 = 120 and 100 + 2 * 5 = 110. Its
  // own local origin is its centre, and one local unit there is two on the content.
  auto c = e.display().newRect(g.get(), 10, 5, 4, 4);
  expectNear(c->contentCentre(), {120, 110});
  expectNear(c->localToContent({1, 0}), {122, 110});
  expectNear(c->contentToLocal({122, 110}), {1, 0});
  // A group's width is in its own units, before its scale: 4, not 8.
  EXPECT_NEAR(g->width(), 4, 1e-4);
  g->anchorX = 0;  // ignored for groups
  expectNear(c->contentCentre(), {120, 110});
}

TEST_F(ObjectTest, InsertMovesAnObjectFromItsOldGroup) {
  auto a = e.display().newGroup();
  auto b = e.display().newGroup();
  auto r = e.display().newRect(a.get(), 0, 0, 1, 1);
  b->insert(r);
  EXPECT_EQ(a->numChildren(), 0u);
  EXPECT_EQ(b->numChildren(), 1u);
  EXPECT_EQ(r->parent(), b.get());
}

TEST_F(ObjectTest, FrontAndBack) {
  auto g = e.display().newGroup();
  auto a = e.display().newRect(g.get(), 0, 0, 1, 1);
  auto b = e.display().newRect(g.get(), 0, 0, 1, 1);
  auto c = e.display().newRect(g.get(), 0, 0, 1, 1);
  // Child 0 is the back. The order goes from a, b, c to b, c, a, then c, b, a after toBack(), and
  // insert() with an index moves a to the back within the same group.
  a->toFront();
  EXPECT_EQ(g->child(2), a);
  c->toBack();
  EXPECT_EQ(g->child(0), c);
  EXPECT_EQ(g->child(1), b);
  g->insert(0, a);
  EXPECT_EQ(g->child(0), a);
}

TEST_F(ObjectTest, SafeRemovalEndsWhatPointsAtTheObject) {
  auto g = e.display().newGroup();
  auto child = e.display().newRect(g.get(), 0, 0, 10, 10);
  int frames = 0, unbound = 0;
  // Passing the child ties this listener to it, so removing the child ends the listener; the one
  // below has no owner and must run in both steps.
  Handle h = e.onEnterFrame([&] { ++frames; }, child.get());
  e.onEnterFrame([&] { ++unbound; });
  e.input().setFocus(child);
  e.step();
  EXPECT_EQ(frames, 1);
  // The count should fall by two, the group and its child.
  const auto before = e.objectCount();
  g->removeSelf();  // the child goes with its group
  EXPECT_TRUE(child->removed());
  EXPECT_FALSE(h.pending());
  EXPECT_EQ(e.input().focus(), nullptr);
  EXPECT_EQ(e.objectCount(), before - 2);
  e.step();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(unbound, 2);
  g->removeSelf();  // twice: nothing happens
  // The test's own pointer keeps the removed child in memory, so it can still be asked about
  // itself.
  EXPECT_FALSE(child->effectivelyVisible());
}

TEST_F(ObjectTest, Fields) {
  auto r = e.display().newRect(nullptr, 0, 0, 1, 1);
  r->setField("num", 3.0);
  r->setField("on", true);
  r->setField("name", std::string("balloon1_burst"));
  EXPECT_EQ(r->getInt("num"), 3);
  EXPECT_TRUE(r->getBool("on"));
  EXPECT_EQ(r->getString("name"), "balloon1_burst");
  // An absent field gives the caller's default.
  EXPECT_EQ(r->getInt("absent", -1), -1);
}

TEST_F(ObjectTest, LineAndCircleHits) {
  auto l = e.display().newLine(nullptr, 10, 10, 110, 10);
  // A width of 6 reaches 3 to each side of y = 10, so 12 hits and 14 misses.
  l->strokeWidth = 6;
  EXPECT_TRUE(l->containsContentPoint({60, 12}));
  EXPECT_FALSE(l->containsContentPoint({60, 14}));
  // Hits go by distance, not by the bounding box: (14, 14) from the centre is about 19.8 away,
  // inside the radius of 20, while (16, 16) is about 22.6 yet still within the box.
  auto c = e.display().newCircle(nullptr, 200, 200, 20);
  EXPECT_TRUE(c->containsContentPoint({214, 214}));
  EXPECT_FALSE(c->containsContentPoint({216, 216}));
}

// Touches skip groups with no handler below them, so the counts must follow every change.
TEST_F(ObjectTest, GroupsCountTheHandlersBelowThem) {
  auto outer = e.display().newGroup();
  auto inner = e.display().newGroup(outer.get());
  auto button = e.display().newRect(inner.get(), 10, 10, 20, 20);
  auto handler = [](DisplayObject&, const TouchEvent&) { return true; };
  button->setTouchHandler(handler);
  button->setTouchHandler(handler);  // a replacement is still one
  EXPECT_EQ(inner->handlersBelow(), 1u);
  EXPECT_EQ(outer->handlersBelow(), 1u);
  // A group's own handler counts for the groups above it, so outer now has this one and the
  // button's.
  inner->setTouchHandler(handler);
  EXPECT_EQ(outer->handlersBelow(), 2u);
  e.stage().root().insert(inner);  // moved out with both
  EXPECT_EQ(outer->handlersBelow(), 0u);
  outer->insert(inner);
  EXPECT_EQ(outer->handlersBelow(), 2u);
  button->clearTouchHandler();
  EXPECT_EQ(outer->handlersBelow(), 1u);
  button->setTouchHandler(handler);
  // Removing a group must take its own handler and those beneath it off every group above, or
  // touches would go on searching an empty branch.
  inner->removeSelf();
  EXPECT_EQ(outer->handlersBelow(), 0u);
  EXPECT_EQ(e.stage().root().handlersBelow(), 0u);
}

// What the skip must not change: a handler beneath thousands of plain objects is found,
// and a group's handler still takes touches on its plain children.
TEST_F(ObjectTest, TouchesFindHandlersBeneathPlainObjects) {
  // Made first, the canvas lies behind the strokes; anchored at its top-left corner it covers (0,
  // 0) to (480, 320).
  auto canvas = e.display().newRect(nullptr, 0, 0, 480, 320);
  canvas->anchorX = canvas->anchorY = 0;
  canvas->setTouchHandler([](DisplayObject&, const TouchEvent&) { return true; });
  auto strokes = e.display().newGroup();
  for (int i = 0; i < 2000; ++i) e.display().newCircle(strokes.get(), 100, 100, 10);
  auto hits = e.input().hitTest({100, 100});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], canvas);
  strokes->setTouchHandler([](DisplayObject&, const TouchEvent&) { return true; });
  // Hits come front first, and the strokes group appears once however many of its dots lie under
  // the point.
  hits = e.input().hitTest({100, 100});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], strokes);
  EXPECT_EQ(e.input().hitTest({300, 300}).size(), 1u);  // no dot there
}

}  // namespace
}  // namespace engine
