// A layer of paint shows, counts, reports and takes touches as the dot and segment objects
// it stands for would, and gives back what it took back.
#include "engine/display/paint_layer.hpp"

#include <gtest/gtest.h>

#include <functional>

#include <sstream>

#include "engine/display/display.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "program/automation.hpp"
#include "tests/engine/render/fake_renderer.hpp"

namespace engine {
namespace {

// The engine holds a pointer to the renderer, so the renderer is declared first: it is built
// before the engine and destroyed after it.
struct Paint {
  testing::FakeRenderer renderer;
  Engine e{Backend{&renderer, nullptr, nullptr}, EngineOptions{"/assets"}};
};

// The same drawing twice: as a layer of marks and as a group of circle and line objects,
// each in a moved and scaled parent. Colours tell the marks apart.
struct TwoDrawings {
  // Two separate engines, so that their draw lists, trees and object counts can be compared whole.
  Paint marks, objects;
  std::shared_ptr<PaintLayer> layer;
  std::shared_ptr<Group> group;
  TwoDrawings() {
    auto place = [](Engine& e) {
      auto parent = e.display().newGroup();
      parent->x = 12.5f;
      parent->y = -3;
      parent->xScale = parent->yScale = 1.5f;
      return parent;
    };
    layer = marks.e.display().newPaintLayer(place(marks.e).get());
    group = objects.e.display().newGroup(place(objects.e).get());
    Point last{30, 40};
    for (int i = 0; i < 12; ++i) {
      const Colour c{static_cast<uint8_t>(20 * i), 90, 200, 255};
      const float width = 2.0f + 4 * static_cast<float>(i % 4);
      const Point p{last.x + 7.25f, 40 + 11.5f * static_cast<float>(i % 3)};
      // Segment before dot here, line before circle below: the triangles are compared in drawing
      // order, so both drawings must be made in the same order.
      layer->addSegment(last, p, width, c);
      layer->addDot(p, width, c);
      auto l = objects.e.display().newLine(group.get(), last.x, last.y, p.x, p.y);
      l->strokeWidth = width;
      l->fill = c;
      // A dot is given its full width, a circle its radius, hence the half.
      objects.e.display().newCircle(group.get(), p.x, p.y, width / 2)->fill = c;
      last = p;
    }
  }
};

// Follows the indices to a flat list of triangle corners, so two drawings compare equal however
// their vertices are shared or split into batches.
std::vector<Vertex> vertices(const std::vector<Batch>& batches) {
  std::vector<Vertex> out;
  for (const auto& b : batches)
    for (int i : b.indices) out.push_back(b.vertices.at(static_cast<size_t>(i)));
  return out;
}

TEST(PaintLayer, MarksDrawTheTrianglesOfTheirObjects) {
  TwoDrawings d;
  const DrawList fromMarks = d.marks.e.drawList();
  const DrawList fromObjects = d.objects.e.drawList();
  // The whole layer arrives as one cached item, while the objects' triangles have to be gathered
  // from the batches of their items.
  ASSERT_EQ(fromMarks.items.size(), 1u);
  ASSERT_EQ(fromMarks.items[0].type, DrawItem::Type::Cached);
  std::vector<Batch> objectBatches;
  for (const auto& item : fromObjects.items) objectBatches.push_back(item.batch);
  const auto a = vertices(fromMarks.items[0].cached.content), b = vertices(objectBatches);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 0u);
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(std::tie(a[i].x, a[i].y, a[i].r, a[i].g, a[i].b, a[i].a),
              std::tie(b[i].x, b[i].y, b[i].r, b[i].g, b[i].b, b[i].a))
        << i;
}

TEST(PaintLayer, TheTreeAndTheCountsShowEveryDotAndSegment) {
  TwoDrawings d;
  std::ostringstream out;
  program::Automation fromMarks(d.marks.e, out, nullptr), fromObjects(d.objects.e, out, nullptr);
  const std::string tree = fromMarks.tree();
  EXPECT_EQ(tree, fromObjects.tree());
  // Two trees that both left the marks out would be equal too, so a line has to be there.
  EXPECT_NE(tree.find("\"kind\":\"line\""), std::string::npos);
  EXPECT_EQ(d.marks.e.objectCount(), d.objects.e.objectCount());
  EXPECT_EQ(d.marks.e.objectCount(), 2u + 24u);  // the parent, the layer and its marks
  EXPECT_EQ(d.layer->contentCentre(), d.group->contentCentre());
  EXPECT_FLOAT_EQ(d.layer->width(), d.group->width());
}

TEST(PaintLayer, TakingBackKeepsTheOldestAndClearingGivesTheMemoryBack) {
  Paint p;
  auto layer = p.e.display().newPaintLayer(nullptr);
  for (int i = 0; i < 5000; ++i)
    layer->addDot({static_cast<float>(i % 400), 50}, 4, {0, 0, 0, 255});
  // The stamp of all 5000 marks shows that a truncate() beyond the end changes nothing, not even
  // what the layer remembers of its marks.
  const uint64_t stamp = layer->stampAt(5000);
  layer->truncate(6000);  // more than there are: nothing to take back
  EXPECT_TRUE(layer->holds(5000, stamp));
  layer->truncate(3);
  ASSERT_EQ(layer->size(), 3u);
  // Dots were laid at x = 0, 1, 2 and so on, so the third one left having x = 2 shows that the
  // oldest were kept.
  EXPECT_EQ(layer->marks()[2].x, 2);
  EXPECT_LT(layer->marks().capacity(), 5000u)
      << "a layer taken back far keeps no room for all it was";
  layer->clear();
  EXPECT_TRUE(layer->empty());
  EXPECT_EQ(layer->marks().capacity(), 0u);
}

// What a kept picture of a layer's first marks relies on: after each change, is a
// picture of the first 100 marks (and of all 200) still right?
TEST(PaintLayer, StampsTellTheFirstMarksFromAnyOthersTheyHadHad) {
  // Each case starts from 200 marks and changes them. The two flags say whether the stamps taken
  // before the change, at 100 and at 200 marks, must still hold after it.
  const struct {
    const char* change;
    std::function<void(PaintLayer&)> make;
    bool first100, all200;
    size_t shared;  // of the 200 marks it had, how many it still begins with
  } cases[] = {
      {"more painted",
       [](PaintLayer& s) {
         s.addDot({1, 1}, 4, {0, 0, 0, 255});
       },
       true, true, 200},
      {"taken back to 150", [](PaintLayer& s) { s.truncate(150); }, true, false, 150},
      {"taken back to 150 and painted to 200 again",
       [](PaintLayer& s) {
         // The count is 200 again but the last 50 marks are new, so a count alone could not tell.
         // The stamp at 100 still holds, because the cut at 150 never reached those marks.
         s.truncate(150);
         for (int i = 0; i < 50; ++i) s.addDot({1, 1}, 4, {0, 0, 0, 255});
       },
       true, false, 150},
      {"taken back to 50 and painted to 200 again",
       [](PaintLayer& s) {
         // This cut goes below 100, so both stamps fail although the layer has 200 marks again.
         s.truncate(50);
         for (int i = 0; i < 150; ++i) s.addDot({1, 1}, 4, {0, 0, 0, 255});
       },
       false, false, 50},
      {"taken out and put back", [](PaintLayer& s) { s.putBack(s.takeAll()); }, true, true, 200},
      {"taken out and the same marks painted anew",
       [](PaintLayer& s) {
         // Stamps follow the act of painting, not the look of the marks: equal marks appended anew
         // share nothing with the old ones, whereas putBack() in the case above restores the old
         // stamps.
         KeptMarks kept = s.takeAll();
         s.append(std::move(kept.marks));
       },
       false, false, 0},
      {"cleared and painted anew",
       [](PaintLayer& s) {
         s.clear();
         for (int i = 0; i < 200; ++i) s.addDot({1, 1}, 4, {0, 0, 0, 255});
       },
       false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    PaintLayer s;
    for (int i = 0; i < 200; ++i) s.addDot({static_cast<float>(i), 1}, 4, {0, 0, 0, 255});
    // Stamps and runs are read before the change, as someone keeping a picture would have noted
    // them when making it.
    const uint64_t first100 = s.stampAt(100), all200 = s.stampAt(200);
    const auto runs = s.runs();
    c.make(s);
    EXPECT_EQ(s.holds(100, first100), c.first100);
    EXPECT_EQ(s.holds(200, all200), c.all200);
    EXPECT_EQ(s.sharedWith(runs, 200), c.shared);
  }
}

TEST(PaintLayer, MarksTakenOutAreKnownUntilPutBackOrCleared) {
  PaintLayer s;
  for (int i = 0; i < 30; ++i) s.addDot({1, 1}, 4, {0, 0, 0, 255});
  const uint64_t all = s.stampAt(30);
  // The layer is empty now but remembers that 30 marks were taken and which stamps they had, so a
  // picture of them can still be recognised.
  KeptMarks kept = s.takeAll();
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.takenCount(), 30u);
  s.addDot({2, 2}, 4, {0, 0, 0, 255});  // the empty page painted and taken back
  s.truncate(0);
  EXPECT_TRUE(s.heldWhenTaken(30, all));
  s.putBack(std::move(kept));
  EXPECT_TRUE(s.holds(30, all));
  EXPECT_EQ(s.takenCount(), 0u);
  // The marks returned are dropped here; the layer still counts them as taken.
  s.takeAll();
  s.clear();  // nothing to clear: the taken marks are still known
  EXPECT_EQ(s.takenCount(), 30u);
  // With paint on the layer clear() has something to do, and that makes it forget the taken marks
  // as well.
  s.addDot({2, 2}, 4, {0, 0, 0, 255});
  s.clear();
  EXPECT_EQ(s.takenCount(), 0u);
}

TEST(PaintLayer, PaintCoversTouchesForAHandlerAboveAndTakesNone) {
  Paint p;
  auto above = p.e.display().newGroup();
  auto layer = p.e.display().newPaintLayer(above.get());
  layer->addDot({100, 40}, 6, {0, 0, 0, 255});
  layer->addSegment({200, 40}, {260, 40}, 4, {0, 0, 0, 255});
  EXPECT_TRUE(p.e.input().hitTest({100, 40}).empty()) << "paint itself takes no touches";
  above->setTouchHandler([](DisplayObject&, const TouchEvent&) { return true; });
  // The dot reaches 3 from its centre, and (102.5, 41) is about 2.7 away; the segment reaches 2 to
  // each side, and 41.5 is 1.5 off its line.
  for (Point at : {Point{100, 40}, Point{102.5f, 41}, Point{230, 41.5f}})
    EXPECT_EQ(p.e.input().hitTest(at).size(), 1u) << at.x << "," << at.y;
  // Just outside the dot (4 away), just outside the segment (3 away), and in the gap between them:
  // the layer's bounding box alone must not take a touch.
  for (Point at : {Point{104, 40}, Point{230, 43}, Point{150, 40}})
    EXPECT_TRUE(p.e.input().hitTest(at).empty()) << at.x << "," << at.y;
}

// Where the next undo takes the layer, through everything that changes its marks.
TEST(PaintLayer, TheStepBelowFollowsUndoAndTheBin) {
  const struct {
    const char* change;
    std::function<void(PaintLayer&)> make;
    size_t count, below;
  } cases[] = {
      {"as painted", [](PaintLayer&) {}, 30, 20},
      {"the newest step taken back", [](PaintLayer& s) { s.truncate(20); }, 20, 10},
      {"taken back into a step", [](PaintLayer& s) { s.truncate(15); }, 15, 10},
      {"taken back to the first", [](PaintLayer& s) { s.truncate(10); }, 10, 0},
      {"taken out and put back", [](PaintLayer& s) { s.putBack(s.takeAll()); }, 30, 20},
      {"taken out, a stroke painted and taken back, put back",
       [](PaintLayer& s) {
         // The stroke painted meanwhile starts a step of its own; once it is taken back, putBack()
         // must bring the old step starts back with the marks.
         KeptMarks kept = s.takeAll();
         s.startStep();
         s.addDot({2, 2}, 4, {0, 0, 0, 255});
         s.truncate(0);
         s.putBack(std::move(kept));
       },
       30, 20},
      {"put back on paint: new paint above it",
       [](PaintLayer& s) {
         // The kept step starts 0, 10 and 20 move up by the five marks already there, to 5, 15 and
         // 25, so an undo from 35 goes to 25.
         KeptMarks kept = s.takeAll();
         s.startStep();
         for (int i = 0; i < 5; ++i) s.addDot({2, 2}, 4, {0, 0, 0, 255});
         s.putBack(std::move(kept));
       },
       35, 25},
      {"cleared", [](PaintLayer& s) { s.clear(); }, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    PaintLayer s;
    for (int step = 0; step < 3; ++step) {  // strokes of ten marks from 0, 10 and 20
      s.startStep();
      for (int i = 0; i < 10; ++i) s.addDot({1, 1}, 4, {0, 0, 0, 255});
    }
    // This step starts at 30, the count itself. stepBelow(30) must pass over it and give 20, or an
    // undo would take nothing back.
    s.startStep();  // a stroke that laid nothing
    c.make(s);
    EXPECT_EQ(s.size(), c.count);
    // The answer is the nearest step start strictly below the given count: 15 gives 10, and 10
    // gives 0.
    EXPECT_EQ(s.stepBelow(s.size()), c.below);
  }
}

}  // namespace
}  // namespace engine
