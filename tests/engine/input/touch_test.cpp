// Hit tests from the top down, visibility rules, group handlers, masks, focus.
#include "engine/input/touch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/render/textures.hpp"

namespace engine {
namespace {

// Engine with an empty backend, so touches are fed straight in through e.touch. The tests compare
// the order in which handlers wrote to got, not just whether a touch was taken.
struct TouchTest : ::testing::Test {
  Engine e{Backend{}, EngineOptions{}};
  std::vector<std::string> got;
  // A handler that records its name and reports `handled`.
  TouchHandler named(const std::string& name, bool handled = true) {
    return [this, name, handled](DisplayObject&, const TouchEvent& ev) {
      got.push_back(name + ":" + phaseName(ev.phase));
      return handled;
    };
  }
  // Each rectangle made here is centred on (100, 100) and 50 units a side, so it covers 75 to 125
  // both ways. Several of them lie exactly on top of one another, the latest made uppermost, and
  // one touch at (100, 100) reaches the whole pile.
  std::shared_ptr<Rect> rect(Group* g, const std::string& name, bool handled = true) {
    auto r = e.display().newRect(g, 100, 100, 50, 50);
    r->setTouchHandler(named(name, handled));
    return r;
  }
};

TEST_F(TouchTest, TopmostFirstUntilHandled) {
  rect(nullptr, "bottom");
  // A handler that returns false has still run and been recorded, but lets the touch go on to what
  // lies beneath; only true ends the search.
  rect(nullptr, "middle", false);
  rect(nullptr, "top", false);
  EXPECT_TRUE(e.touch(Phase::Began, 100, 100));
  EXPECT_EQ(got, (std::vector<std::string>{"top:began", "middle:began", "bottom:began"}));
  got.clear();
  EXPECT_FALSE(e.touch(Phase::Began, 300, 300));
  EXPECT_TRUE(got.empty());
}

TEST_F(TouchTest, HiddenAndTransparentTakeNoTouchesButAlmostTransparentDoes) {
  rect(nullptr, "under");
  auto over = rect(nullptr, "over");
  // At exactly 0 the touch falls through to the rectangle beneath. At 0.01 the upper one takes it
  // again, although it can hardly be seen.
  over->alpha = 0;
  e.touch(Phase::Began, 100, 100);
  over->alpha = 0.01f;
  e.touch(Phase::Began, 100, 100);
  over->alpha = 1;
  over->isVisible = false;
  e.touch(Phase::Began, 100, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"under:began", "over:began", "under:began"}));
}

TEST_F(TouchTest, InvisibleGroupHidesItsChildren) {
  auto g = e.display().newGroup();
  rect(g.get(), "child");
  // The child's own alpha is left alone, so the refusal can only come from its group.
  g->alpha = 0;
  EXPECT_FALSE(e.touch(Phase::Began, 100, 100));
  g->alpha = 1;
  EXPECT_TRUE(e.touch(Phase::Began, 100, 100));
}

TEST_F(TouchTest, ChildBeforeItsGroupAndGroupHitByItsChildren) {
  auto g = e.display().newGroup();
  g->setTouchHandler(named("group"));
  rect(g.get(), "child", false);
  e.touch(Phase::Began, 110, 110);
  EXPECT_EQ(got, (std::vector<std::string>{"child:began", "group:began"}));
  got.clear();
  e.touch(Phase::Began, 10, 10);  // outside every child: the group is not hit
  EXPECT_TRUE(got.empty());
}

TEST_F(TouchTest, OverlayIsAboveTheRoot) {
  rect(nullptr, "scene");
  auto top = e.display().newRect(&e.stage().overlay(), 100, 100, 50, 50);
  top->setTouchHandler(named("overlay"));
  e.touch(Phase::Began, 100, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"overlay:began"}));
}

TEST_F(TouchTest, MaskedHitTest) {
  // This rectangle covers 75 to 125, so it lies under both touched points and catches whatever the
  // masked picture lets through.
  auto under = rect(nullptr, "under");
  auto img = e.display().newImage(nullptr, "piece.png", 100, 100);
  img->x = 100;
  img->y = 100;
  img->setTouchHandler(named("masked"));
  // Left half opaque, right half transparent.
  auto mask = std::make_shared<AlphaMap>();
  // The mask is two cells stretched over a picture that runs from 50 to 150. A touch at x = 80
  // lies 30% across, in the opaque cell; one at x = 120 lies 70% across, in the clear cell, and
  // falls through.
  mask->width = 2;
  mask->height = 1;
  mask->alpha = {255, 0};
  img->setMask(mask, nullptr);
  img->hitTestMasked = true;
  e.touch(Phase::Began, 80, 100);
  e.touch(Phase::Began, 120, 100);
  // Without the masked test the whole box counts, so the same point at x = 120 now hits the
  // picture.
  img->hitTestMasked = false;
  e.touch(Phase::Began, 120, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"masked:began", "under:began", "masked:began"}));
}

// A small control's touch area reaches past its picture to a fingertip's size, about its
// centre and allowing for its scale; inside the picture its own test (a mask) still decides.
TEST_F(TouchTest, ATouchAreaTakesTouchesBesideASmallPicture) {
  auto dot = e.display().newRect(nullptr, 100, 100, 20, 10);
  dot->setTouchHandler(named("dot"));
  dot->xScale = 2;  // 40 x 10 on the screen
  // The area is given in the object's own units, before its scale: 22 x 2 = 44 across and 44 x 1 =
  // 44 down. The picture itself covers only 80 to 120 by 95 to 105, so both hits below lie outside
  // it.
  dot->setTouchArea(22, 44);
  struct Case {
    float x, y;
    bool hit;
  };
  // 44 x 44 around (100, 100) on the screen: 78..122 across, 78..122 down.
  for (const Case& c : {Case{100, 121.5f, true}, Case{100, 123, false}, Case{121.5f, 78.5f, true},
                        Case{123, 100, false}, Case{77, 100, false}}) {
    got.clear();
    e.touch(Phase::Began, c.x, c.y);
    EXPECT_EQ(!got.empty(), c.hit) << c.x << ", " << c.y;
  }
}

TEST_F(TouchTest, FocusGetsEveryEventWhereverTheFingerIs) {
  auto a = rect(nullptr, "a");
  auto far = e.display().newRect(nullptr, 400, 300, 20, 20);
  far->setTouchHandler(named("far"));
  // This replaces the handler that rect() set, so the focus can be taken on began and given back
  // on ended.
  a->setTouchHandler([this, a](DisplayObject& self, const TouchEvent& ev) {
    got.push_back(std::string("a:") + phaseName(ev.phase));
    if (ev.phase == Phase::Began) e.input().setFocus(a);
    if (ev.phase == Phase::Ended) e.input().setFocus(nullptr);
    EXPECT_EQ(ev.target, &self);
    return true;
  });
  e.touch(Phase::Began, 100, 100);
  // This point lies on "far" and well outside "a", so without the focus "far" would have been
  // told.
  e.touch(Phase::Moved, 400, 300);
  e.touch(Phase::Ended, 400, 300);
  // The focus was given up on ended, so the same point is hit tested again and finds "far".
  e.touch(Phase::Began, 400, 300);
  EXPECT_EQ(got, (std::vector<std::string>{"a:began", "a:moved", "a:ended", "far:began"}));
}

TEST_F(TouchTest, FocusOnARemovedObjectIsReleased) {
  auto a = rect(nullptr, "a");
  auto b = rect(nullptr, "b");
  e.input().setFocus(a);
  // The focus is still set when its object leaves the display. The next touch must fall back to
  // the ordinary hit test rather than go to "a" or be lost.
  a->removeSelf();
  e.touch(Phase::Began, 100, 100);
  EXPECT_EQ(got, (std::vector<std::string>{"b:began"}));
}

TEST_F(TouchTest, EventCarriesStartPositionAndTime) {
  std::vector<TouchEvent> events;
  // Covers the whole 480 x 320 content, so each touch hits it without any focus.
  auto r = e.display().newRect(nullptr, 240, 160, 480, 320);
  r->setTouchHandler([&](DisplayObject&, const TouchEvent& ev) {
    events.push_back(ev);
    return true;
  });
  e.advance(100);
  e.touch(Phase::Began, 10, 20);
  // One frame passes between began and the later phases, so their time differs from the first
  // while the start position stays at (10, 20).
  e.step();
  e.touch(Phase::Moved, 30, 40);
  e.touch(Phase::Ended, 50, 60);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].time, 100);
  for (const auto& ev : events) {
    EXPECT_EQ(ev.xStart, 10);
    EXPECT_EQ(ev.yStart, 20);
  }
  EXPECT_EQ(events[2].x, 50);
  EXPECT_NEAR(events[2].time, 100 + kFrameMs, 1e-9);
}

TEST_F(TouchTest, HandlerRunsAsTheObjectsOwner) {
  // Neither the owner 7 nor the 0 outside any owner, so a handler that did not run cannot pass for
  // one that did.
  OwnerId seen = 99;
  std::shared_ptr<Rect> r;
  e.runAs(7, [&] { r = e.display().newRect(nullptr, 100, 100, 10, 10); });
  EXPECT_EQ(r->owner, 7u);
  // Set outside runAs, so the 7 seen in the handler comes from the object's owner, not from
  // whoever set the handler.
  r->setTouchHandler([&](DisplayObject&, const TouchEvent&) {
    seen = e.currentOwner();
    return true;
  });
  e.touch(Phase::Began, 100, 100);
  EXPECT_EQ(seen, 7u);
  EXPECT_EQ(e.currentOwner(), 0u);
}

TEST_F(TouchTest, HandlerKeepsItsStateAndMayReplaceItself) {
  auto r = rect(nullptr, "r");
  int downs = 0, ends = 0;
  // The flag lives in the closure itself: ended counts only if began changed the same stored
  // handler, not a copy made for one call.
  r->setTouchHandler([&, down = false](DisplayObject& self, const TouchEvent& ev) mutable {
    if (ev.phase == Phase::Began) down = true;
    if (ev.phase == Phase::Ended && down) {
      ++ends;
      // The running closure is replaced during its own call, so it must be kept alive until it
      // returns; the line after reads its captured flag. The new handler captures the test's
      // counter, which outlives both.
      self.setTouchHandler([&](DisplayObject&, const TouchEvent&) { return ++downs > 0; });
      EXPECT_TRUE(down);  // still alive after the replacement
    }
    return true;
  });
  e.touch(Phase::Began, 100, 100);
  e.touch(Phase::Ended, 100, 100);
  // Only the replacement hears this began: downs becomes 1 and ends stays at 1.
  e.touch(Phase::Began, 100, 100);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(downs, 1);
}

TEST_F(TouchTest, ModalTakesEverything) {
  rect(nullptr, "scene");
  int modal = 0;
  // Asked before the objects are; its true takes the touch, so the rectangle beneath the finger
  // records nothing.
  e.input().modal = [&](const TouchEvent&) { return ++modal > 0; };
  e.touch(Phase::Began, 100, 100);
  EXPECT_EQ(modal, 1);
  EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace engine
