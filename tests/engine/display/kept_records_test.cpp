// A cached layer keeps the plain dots and segments it has drawn as records: the children
// stay what they were (order, count, looks, owner), in every walk, draw and capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "engine/anim/tween.hpp"
#include "engine/app/automation.hpp"
#include "engine/app/engine.hpp"
#include "engine/backend/headless/headless.hpp"
#include "engine/display/object.hpp"
#include "engine/input/touch.hpp"
#include "tests/engine/render/fake_renderer.hpp"

namespace engine {
namespace {

// One engine with one cached layer. It is kept apart from the test fixture so that a test can also
// build a fresh one for each case of a table.
struct Layer {
  testing::FakeRenderer renderer;
  // The engine is given the renderer's address, so the renderer must be declared first: members
  // are built in that order and destroyed in reverse.
  Engine e{Backend{&renderer, nullptr, nullptr}, EngineOptions{"/assets"}};
  std::shared_ptr<Group> g = e.display.newGroup();
  Layer() { g->cacheAsRaster = true; }
  // A dot at x, of a colour that tells it from its neighbours.
  void dot(float x) { e.display.newCircle(g.get(), x, 40, 3)->setFillColor(static_cast<int>(x), 10, 20, 200); }
  void segment(float x) {
    // The end is given in the parent's coordinates but held relative to the line's own origin:
    // from (x, 50) to (x + 7, 61) becomes a "to" of (7, 11).
    auto l = e.display.newLine(g.get(), x, 50, x + 7, 61);
    l->strokeWidth = 4;
    l->setFillColor(static_cast<int>(x), 30, 40);
  }
  // The children's x, bottom up, as every walk sees them.
  std::vector<float> xs() const {
    std::vector<float> out;
    // Walking this way leaves records as they are, whereas children() turns them back into
    // objects. A check of the order therefore does not disturb what kept() reports.
    g->visitChildren([&](const DisplayObject& c) { out.push_back(c.x); });
    return out;
  }
};

struct KeptRecords : ::testing::Test, Layer {};

TEST_F(KeptRecords, ADrawnLayerKeepsItsDotsAndSegmentsAndGivesBackTheSameObjects) {
  // Objects made in here get owner 7, which has to survive the trip into a record and back.
  e.runAs(7, [&] {
    for (float x : {1.0f, 2.0f, 3.0f}) {
      dot(x);
      segment(x);
    }
  });
  std::ostringstream out;
  auto tree = [&] {
    const std::string t = Automation(e, out, nullptr).tree();
    return t.substr(t.find("\"root\""));  // not the time
  };
  const std::string before = tree();
  const size_t objects = e.objectCount();
  e.step();
  // The frame draws the objects first and then keeps them as records, so the first step is enough.
  ASSERT_EQ(g->kept().size(), 6u);
  EXPECT_TRUE(g->objects().empty());
  EXPECT_EQ(g->numChildren(), 6u);
  EXPECT_EQ(e.objectCount(), objects);
  EXPECT_EQ(tree(), before) << "the tree reports records as the objects they were";

  // Asking for the children by reference needs real objects, so all six records become objects
  // again and kept() empties.
  const auto& kids = g->children();
  ASSERT_EQ(kids.size(), 6u);
  EXPECT_TRUE(g->kept().empty());
  // Dots and segments alternate from the bottom, so index 2 is the dot at 2 and index 5 the
  // segment at 3.
  const auto& dot2 = static_cast<const Circle&>(*kids[2]);
  EXPECT_EQ(dot2.kind(), Kind::Circle);
  EXPECT_FLOAT_EQ(dot2.x, 2);
  EXPECT_FLOAT_EQ(dot2.radius(), 3);
  EXPECT_EQ(dot2.fill, (Color{2, 10, 20, 200}));
  EXPECT_EQ(dot2.owner, 7u);
  EXPECT_EQ(dot2.parent(), g.get());
  const auto& seg = static_cast<const Line&>(*kids[5]);
  EXPECT_EQ(seg.kind(), Kind::Line);
  EXPECT_FLOAT_EQ(seg.to.x, 7);
  EXPECT_FLOAT_EQ(seg.to.y, 11);
  EXPECT_FLOAT_EQ(seg.strokeWidth, 4);
  EXPECT_EQ(seg.fill, (Color{3, 30, 40, 255}));
  EXPECT_EQ(tree(), before);

  e.step();  // nothing holds them: kept again
  EXPECT_EQ(g->kept().size(), 6u);
}

// Only what nothing else can see goes: the rest stay objects, and the run of records stops
// below them.
TEST_F(KeptRecords, WhatAnythingElseHoldsOrChangedStaysAnObject) {
  using Make = std::function<ObjectRef(Layer&)>;
  auto dotWith = [](std::function<void(Circle&)> change) -> Make {
    // The change is captured by value: the returned function runs long after dotWith() has ended
    // and its parameter is gone.
    return [change](Layer& t) {
      auto c = t.e.display.newCircle(t.g.get(), 9, 9, 2);
      change(*c);
      return ObjectRef(c);
    };
  };
  // Each case puts one object between two plain dots. If it must stay an object, the run of
  // records ends below it and only the lower dot is kept, although the upper one is just as plain.
  const struct {
    const char* what;
    Make make;               // adds the object on top
    bool hold = false;       // the test keeps a shared pointer to it
    size_t kept = 1;         // records after a frame: the dot below it only
  } cases[] = {
      {"a plain dot (kept, like its neighbours)", dotWith([](Circle&) {}), false, 3},
      {"held elsewhere", dotWith([](Circle&) {}), true},
      {"tweened", [](Layer& t) {
         // The tween is long enough to be still running when the single step is over.
         auto c = t.e.display.newCircle(t.g.get(), 9, 9, 2);
         t.e.tweens.to(c, TweenSpec{.time = 5000, .x = 100});
         return ObjectRef(c);
       }},
      {"a frame listener's", [](Layer& t) {
         auto c = t.e.display.newCircle(t.g.get(), 9, 9, 2);
         t.e.onEnterFrame([] {}, c.get());
         return ObjectRef(c);
       }},
      {"with a field", dotWith([](Circle& c) { c.setField("name", std::string("dot")); })},
      {"with a handler", dotWith([](Circle& c) { c.setTouchHandler([](DisplayObject&, const TouchEvent&) { return true; }); })},
      {"turned", dotWith([](Circle& c) { c.rotation = 5; })},
      {"scaled", dotWith([](Circle& c) { c.yScale = 2; })},
      {"faded", dotWith([](Circle& c) { c.alpha = 0.5f; })},
      {"hidden", dotWith([](Circle& c) { c.isVisible = false; })},
      {"anchored", dotWith([](Circle& c) { c.anchorX = 0; })},
      {"multiplied", dotWith([](Circle& c) { c.blendMode = BlendMode::Multiply; })},
      {"a segment not from its origin", [](Layer& t) {
         auto l = t.e.display.newLine(t.g.get(), 9, 9, 20, 20);
         l->from = {1, 1};
         return ObjectRef(l);
       }},
      {"a rectangle", [](Layer& t) { return ObjectRef(t.e.display.newRect(t.g.get(), 9, 9, 2, 2)); }},
      {"a group", [](Layer& t) { return ObjectRef(t.e.display.newGroup(t.g.get())); }},
  };
  for (const auto& c : cases) {
    Layer t;
    t.dot(1);
    ObjectRef made = c.make(t);
    // Taken before the reference is dropped, and only compared later, never followed: if the
    // object became a record, this address may no longer be valid.
    const DisplayObject* raw = made.get();
    // Without this the test itself would be a holder, and even the plain dot would have to stay an
    // object.
    if (!c.hold) made.reset();
    t.dot(3);
    t.e.step();
    EXPECT_EQ(t.g->kept().size(), c.kept) << c.what;
    EXPECT_EQ(t.g->numChildren(), 3u) << c.what;
    // Only where the object stayed one can its address be compared; a record comes back as a newly
    // made object.
    if (c.kept == 1) {
      EXPECT_EQ(t.g->child(1).get(), raw) << c.what << ": the same object";
    }
  }
}

TEST_F(KeptRecords, InsertsRemovalsAndReordersKeepTheOrder) {
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) dot(x);
  e.step();
  ASSERT_EQ(g->kept().size(), 4u);

  // Under the records (a save's white backing): they stay records.
  auto under = e.display.newRect(nullptr, 100, 0, 2, 2);
  // An object may lie below the run of records without breaking it, so the insert turns none of
  // them back.
  g->insert(0, under);
  EXPECT_EQ(g->kept().size(), 4u);
  EXPECT_EQ(xs(), (std::vector<float>{100, 1, 2, 3, 4}));
  EXPECT_EQ(g->child(0), under);
  under->removeSelf();
  EXPECT_EQ(xs(), (std::vector<float>{1, 2, 3, 4}));

  // Into the run, on top, and turned over.
  auto mid = e.display.newRect(nullptr, 200, 0, 2, 2);
  // Index 2 falls inside the run: 1 and 2 can stay records below the rectangle, but 3 and 4 above
  // it have to become objects.
  g->insert(2, mid);
  EXPECT_EQ(xs(), (std::vector<float>{1, 2, 200, 3, 4}));
  auto top = e.display.newRect(g.get(), 300, 0, 2, 2);
  mid->toBack();
  EXPECT_EQ(xs(), (std::vector<float>{200, 1, 2, 3, 4, 300}));
  top->toBack();
  EXPECT_EQ(xs(), (std::vector<float>{300, 200, 1, 2, 3, 4}));
  mid->toFront();
  EXPECT_EQ(xs(), (std::vector<float>{300, 1, 2, 3, 4, 200}));
  e.step();  // 3 and 4 became objects and are kept again
  EXPECT_EQ(g->kept().size(), 4u);
  EXPECT_EQ(xs(), (std::vector<float>{300, 1, 2, 3, 4, 200}));

  // Clearing from the top makes one object at a time.
  mid->removeSelf();
  top->removeSelf();
  EXPECT_EQ(g->kept().size(), 4u);
  size_t made = 0;
  while (g->numChildren() > 0) {
    g->child(g->numChildren() - 1)->removeSelf();
    // Measured after each removal, so 0 means that child() made only the top record into an
    // object, which was then removed. Had it turned back all four, three objects would be left
    // after the first pass.
    made = std::max(made, g->objects().size());
  }
  EXPECT_EQ(made, 0u);
  EXPECT_TRUE(g->kept().empty());
}

TEST_F(KeptRecords, ALayerDrawsTheSameFromRecordsAsFromObjects) {
  for (float x : {10.0f, 20.0f, 30.0f}) {
    dot(x);
    segment(x);
  }
  e.step();
  ASSERT_EQ(g->kept().size(), 6u);
  // A copy, because the next step replaces the renderer's last list.
  const DrawList fromObjects = renderer.last;
  ASSERT_TRUE(fromObjects.items.at(0).cached.rebuild);
  auto under = e.display.newRect(nullptr, 0, 0, 0, 0);  // draws nothing, but everything anew
  g->insert(0, under);
  under->removeSelf();
  // The rectangle went in below the run and out again, so this frame draws the layer from its
  // records.
  e.step();
  const CachedLayer& a = fromObjects.items.at(0).cached;
  const CachedLayer& b = renderer.last.items.at(0).cached;
  ASSERT_TRUE(b.rebuild);
  // Sizes are asserted before the loops index both lists with the same counter.
  ASSERT_EQ(a.content.size(), b.content.size());
  for (size_t i = 0; i < a.content.size(); ++i) {
    ASSERT_EQ(a.content[i].vertices.size(), b.content[i].vertices.size());
    for (size_t k = 0; k < a.content[i].vertices.size(); ++k) {
      const Vertex &va = a.content[i].vertices[k], &vb = b.content[i].vertices[k];
      EXPECT_EQ(std::tie(va.x, va.y, va.r, va.g, va.b, va.a), std::tie(vb.x, vb.y, vb.r, vb.g, vb.b, vb.a));
    }
    EXPECT_EQ(a.content[i].indices, b.content[i].indices);
  }
}

TEST(KeptRecordsPixels, ACaptureOfRecordsHasThePixelsOfTheObjects) {
  HeadlessBackend backend;
  Engine e(backend.backend(), EngineOptions{"/nonexistent", 1});
  auto g = e.display.newGroup();
  g->cacheAsRaster = true;
  // Forty dots and forty segments, hence the 80 records below. The colours are partly transparent,
  // so a change in drawing order could show in the pixels.
  for (int i = 0; i < 40; ++i) {
    const float x = 20.0f + 9.5f * static_cast<float>(i);
    e.display.newCircle(g.get(), x, 100 + i % 7, 4.5f)->setFillColor(255, 40 * (i % 6), 0, 180);
    e.display.newLine(g.get(), x, 100, x + 9.5f, 120)->strokeWidth = 6;
  }
  // Captured before any step, while the children are still objects.
  auto fromObjects = e.capture(*g, 10, 60, 420, 100);
  e.step();
  ASSERT_EQ(g->kept().size(), 80u);
  auto fromRecords = e.capture(*g, 10, 60, 420, 100);
  ASSERT_TRUE(fromObjects && fromRecords);
  // Two blank pictures would be equal as well, so first make sure that something was painted.
  EXPECT_NE(std::count(fromObjects->rgba.begin(), fromObjects->rgba.end(), uint8_t{255}),
            static_cast<std::ptrdiff_t>(fromObjects->rgba.size()))
      << "paint on the white";
  EXPECT_EQ(fromObjects->rgba, fromRecords->rgba);
}

TEST_F(KeptRecords, RecordsCoverTouchesForAHandlerAbove) {
  dot(100);
  e.step();
  ASSERT_EQ(g->kept().size(), 1u);
  // The handler sits on the layer, not on a dot, so the records stay. A hit on the dot of radius 3
  // at (100, 40) counts for the layer, while (200, 40) touches nothing.
  g->setTouchHandler([](DisplayObject&, const TouchEvent&) { return true; });
  EXPECT_EQ(e.input.hitTest({100, 40}).size(), 1u);
  EXPECT_TRUE(e.input.hitTest({200, 40}).empty());
  EXPECT_EQ(g->kept().size(), 1u) << "a touch makes no objects";
}

}  // namespace
}  // namespace engine
