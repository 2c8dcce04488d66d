// Scene flow: lifecycle order across a change with each effect, purges, module unload,
// owner cancellation.
#include "engine/scene/scene_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"

namespace engine {
namespace {

// Scenes and their factories write to one list, so a test can compare the order of calls across
// scenes, not just within one.
struct Log {
  std::vector<std::string> lines;
  void add(const std::string& s) { lines.push_back(s); }
};

// Logs each lifecycle call as name.call. The enter line is written before the callback runs, so
// whatever the callback sets off appears after it.
class Recorder : public Scene {
 public:
  Recorder(std::string name, Log& log, std::function<void(Group&)> onEnter = nullptr)
      : name_(std::move(name)), log_(log), onEnter_(std::move(onEnter)) {}
  void create(Group&) override { log_.add(name_ + ".create"); }
  void willEnter(Group&) override { log_.add(name_ + ".willEnter"); }
  void enter(Group& v) override {
    log_.add(name_ + ".enter");
    if (onEnter_) onEnter_(v);
  }
  void exit(Group&) override { log_.add(name_ + ".exit"); }
  void destroy(Group&) override { log_.add(name_ + ".destroy"); }

 private:
  std::string name_;
  Log& log_;
  std::function<void(Group&)> onEnter_;
};

struct SceneFixture : ::testing::Test {
  Engine e{Backend{}, EngineOptions{}};
  Log log;
  // Counts factory runs of scenes registered through add; a rise means a module was loaded, not
  // merely that its view was created again.
  int factoryRuns = 0;
  // The name and callback are captured by value because the factory runs later, during a change,
  // when the arguments of this call are gone.
  void add(const std::string& name, std::function<void(Group&)> onEnter = nullptr) {
    e.scenes().registerScene(name, [this, name, onEnter] {
      ++factoryRuns;
      log.add(name + ".load");
      return std::make_unique<Recorder>(name, log, onEnter);
    });
  }
};

TEST_F(SceneFixture, FirstChangeHappensAtTheNextFrame) {
  add("a");
  // The request is only noted here. With no effect given, the next step runs everything from load
  // to enter in one go.
  e.scenes().gotoScene("a");
  EXPECT_TRUE(e.scenes().changing());
  EXPECT_TRUE(log.lines.empty());
  e.step();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a.load", "a.create", "a.willEnter", "a.enter"}));
  EXPECT_EQ(e.scenes().current(), "a");
  EXPECT_FALSE(e.scenes().changing());
}

// The 600 ms are split in halves: the old view fades out over the first 300, the new one has the
// rest. So at 150 the old alpha is 0.5, and at 450 it is 0. The old scene stays current until the
// end, when its exit and the new scene's enter run together.
TEST_F(SceneFixture, FadeOrderAndTiming) {
  add("a");
  add("b");
  e.scenes().gotoScene("a");
  e.step();
  log.lines.clear();
  const Ms t0 = e.now();
  std::shared_ptr<Group> viewA;
  // Only a has been shown, so the last child is its view. Holding a shared pointer lets the test
  // read its alpha and visibility throughout the change.
  for (const auto& c : e.stage().root().children()) viewA = std::static_pointer_cast<Group>(c);
  e.scenes().gotoScene("b", Effect::Fade, 600);
  e.step();  // the change starts at the next frame
  const Ms start = e.now();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"b.load", "b.create", "b.willEnter"}));
  e.advance(150);  // a quarter: the old view half faded, the new one not yet shown
  EXPECT_NEAR(viewA->alpha, 0.5f, 1e-3);
  e.advance(300);  // three quarters
  EXPECT_NEAR(viewA->alpha, 0.0f, 1e-3);
  EXPECT_TRUE(e.scenes().changing());
  EXPECT_EQ(e.scenes().current(), "a");
  // Stops one frame short of 600, so that the single step after it must be the one that finishes
  // the change.
  e.advance(150 - kFrameMs);
  EXPECT_TRUE(e.scenes().changing());
  e.step();
  EXPECT_NEAR(e.now() - start, 600, 1e-6);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"b.load", "b.create", "b.willEnter", "a.exit", "b.enter"}));
  EXPECT_EQ(e.scenes().current(), "b");
  EXPECT_FALSE(e.scenes().changing());
  EXPECT_FALSE(viewA->isVisible);
  EXPECT_TRUE(e.scenes().hasView("a"));  // no purge asked for
  (void)t0;
}

TEST_F(SceneFixture, CrossFadeRunsBothAtOnce) {
  add("a");
  add("b");
  e.scenes().gotoScene("a");
  e.step();
  e.scenes().gotoScene("b", Effect::CrossFade, 200);
  e.step();
  e.advance(100);
  // The children are copied, so these two views can still be read once the change has ended. The
  // order is also the stacking order: the incoming view comes last.
  auto views = e.stage().root().children();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_NEAR(views[0]->alpha, 0.5f, 1e-3);  // a, fading out
  EXPECT_NEAR(views[1]->alpha, 0.5f, 1e-3);  // b, fading in, above a
  e.advance(100);
  EXPECT_EQ(e.scenes().current(), "b");
  // Compared exactly, unlike the halfway values: a finished fade must land on full alpha, not
  // close to it.
  EXPECT_EQ(views[1]->alpha, 1);
}

// The purge comes last: the old scene exits, the new one enters, onEntered is told, and then the
// old view is destroyed. Entering a has nothing else to purge, so the first change logs no
// destroy.
TEST_F(SceneFixture, PurgeOnSceneChangeDestroysTheOthersAfterEnter) {
  add("a");
  add("b");
  e.scenes().purgeOnSceneChange = true;
  std::vector<std::string> entered;
  e.scenes().onEntered = [&](const std::string& n) {
    entered.push_back(n);
    log.add("entered " + n);
  };
  e.scenes().gotoScene("a");
  e.step();
  e.scenes().gotoScene("b");
  e.step();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a.load", "a.create", "a.willEnter", "a.enter",
                                                 "entered a", "b.load", "b.create", "b.willEnter",
                                                 "a.exit", "b.enter", "entered b", "a.destroy"}));
  EXPECT_FALSE(e.scenes().hasView("a"));
  EXPECT_TRUE(e.scenes().loaded("a"));
  // Back to a: the module stays loaded, create runs again.
  log.lines.clear();
  // The first line is a.create and not a.load, and the count stays at 2, one run each for a and b:
  // purging drops the view but keeps the module.
  e.scenes().gotoScene("a");
  e.step();
  EXPECT_EQ(log.lines.front(), "a.create");
  EXPECT_EQ(factoryRuns, 2);
}

// Purging is harmless for a scene that has no view yet, for a name never registered, and for the
// scene now showing, which keeps its view.
TEST_F(SceneFixture, PurgeOfASceneWithNoViewDoesNothing) {
  add("a");
  e.scenes().purgeScene("a");
  e.scenes().purgeScene("nothing");
  EXPECT_TRUE(log.lines.empty());
  e.scenes().gotoScene("a");
  e.step();
  e.scenes().purgeScene("a");  // the current scene stays
  EXPECT_TRUE(e.scenes().hasView("a"));
}

TEST_F(SceneFixture, RemoveAllUnloadsSoTheFactoryRunsAgain) {
  add("a");
  // Called from inside b's own enter, removeAll must spare b while it destroys and unloads a.
  // Going back then runs a's factory again: a, b, a makes three runs.
  add("b", [this](Group&) { e.scenes().removeAll(); });
  e.scenes().gotoScene("a");
  e.step();
  e.scenes().gotoScene("b");
  e.step();
  EXPECT_FALSE(e.scenes().loaded("a"));
  EXPECT_FALSE(e.scenes().hasView("a"));
  EXPECT_TRUE(e.scenes().loaded("b"));
  EXPECT_EQ(log.lines.back(), "a.destroy");
  e.scenes().gotoScene("a");
  e.step();
  EXPECT_EQ(factoryRuns, 3);
  EXPECT_EQ(e.scenes().current(), "a");
}

// Work started in a scene's enter belongs to that scene and is cancelled with its view. The scene
// starts one of each kind: timer, tween, frame call and frame listener. The callbacks capture the
// scene itself, so one firing after the purge would use a dead object.
TEST_F(SceneFixture, ATimerOfAPurgedSceneNeverFires) {
  int fired = 0, app = 0;
  e.scenes().registerScene("a", [&] {
    struct A : Scene {
      Engine& e;
      int& fired;
      A(Engine& e, int& f) : e(e), fired(f) {}
      void enter(Group& view) override {
        e.timers().after(500, [this] { ++fired; });
        e.tweens().to(e.display().newRect(&view, 0, 0, 1, 1),
                      {.time = 500, .onComplete = [this] { ++fired; }});
        e.frameCalls().after(0.5, [this] { ++fired; });
        e.onEnterFrame([this] { ++fired; });
      }
    };
    return std::make_unique<A>(e, fired);
  });
  add("b");
  // Made outside a scene, so the purge must leave it alone; it fires once during the long advance.
  e.timers().after(500, [&] { ++app; });  // the app's own
  e.scenes().purgeOnSceneChange = true;
  e.scenes().gotoScene("a");
  e.step();
  EXPECT_EQ(e.pending().listeners, 1u);
  e.scenes().gotoScene("b");
  e.step();  // b entered, a purged
  // The frame listener may have run while a was still showing, so the test compares with this
  // count rather than with zero.
  const int before = fired;
  e.advance(1000);
  EXPECT_EQ(fired, before);
  EXPECT_EQ(app, 1);
  auto p = e.pending();
  EXPECT_EQ(p.timers + p.tweens + p.frameCalls + p.listeners, 0u);
}

// While create runs, the engine's current owner is the scene's, and objects made then carry it.
// Afterwards it returns to 0, the owner outside scenes; the check against 0 keeps two unset ids
// from passing as a match.
TEST_F(SceneFixture, HandlersAndObjectsBelongToTheScene) {
  OwnerId inCreate = 0;
  std::shared_ptr<Rect> made;
  e.scenes().registerScene("a", [&] {
    struct A : Scene {
      Engine& e;
      OwnerId& o;
      std::shared_ptr<Rect>& r;
      A(Engine& e, OwnerId& o, std::shared_ptr<Rect>& r) : e(e), o(o), r(r) {}
      void create(Group& view) override {
        o = e.currentOwner();
        r = e.display().newRect(&view, 0, 0, 1, 1);
      }
    };
    return std::make_unique<A>(e, inCreate, made);
  });
  e.scenes().gotoScene("a");
  e.step();
  EXPECT_EQ(inCreate, e.scenes().ownerOf("a"));
  EXPECT_NE(inCreate, 0u);
  EXPECT_EQ(made->owner, inCreate);
  EXPECT_EQ(e.currentOwner(), 0u);
}

// The second request neither replaces nor cuts short the first. At 50 ms a is still fading in and
// nothing is current; by 150 a has been entered once and b has followed it.
TEST_F(SceneFixture, RequestsDuringAChangeAreQueued) {
  add("a");
  add("b");
  add("c");
  e.scenes().gotoScene("a", Effect::Fade, 100);
  e.scenes().gotoScene("b");
  e.advance(50);
  EXPECT_EQ(e.scenes().current(), "");
  e.advance(100);
  EXPECT_EQ(e.scenes().current(), "b");
  auto enters = std::count(log.lines.begin(), log.lines.end(), "a.enter");
  EXPECT_EQ(enters, 1);
}

TEST_F(SceneFixture, UnknownSceneIsIgnored) {
  e.scenes().gotoScene("slidemenu");
  // An unregistered name is turned down at once, so no change is left pending for the next frame.
  EXPECT_FALSE(e.scenes().changing());
  e.step();
  EXPECT_EQ(e.scenes().current(), "");
}

TEST_F(SceneFixture, SceneLeftAndPurgedDuringTheChangeExitsBeforeItsDestroy) {
  add("menu");
  // Replaced by the registration further down: the expected log has no dummy.load, which this
  // factory would have written.
  add("dummy");
  e.scenes().gotoScene("menu");
  e.step();
  // The bounce scene purges the menu in its create handler.
  e.scenes().registerScene("dummy", [this] {
    struct D : Scene {
      Engine& e;
      Log& log;
      D(Engine& e, Log& l) : e(e), log(l) {}
      void create(Group&) override {
        log.add("dummy.create");
        // The menu is still the current scene here and has not exited. The purge is therefore held
        // back until its exit has run, and is done before dummy enters.
        e.scenes().purgeScene("menu");
      }
      void enter(Group&) override { log.add("dummy.enter"); }
    };
    return std::make_unique<D>(e, log);
  });
  log.lines.clear();
  e.scenes().gotoScene("dummy");
  e.step();
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"dummy.create", "menu.exit", "menu.destroy", "dummy.enter"}));
}

TEST_F(SceneFixture, HandOverRecordStartsUnset) {
  EXPECT_FALSE(e.scenes().levelVar.has_value());
  EXPECT_FALSE(e.scenes().piecenum.has_value());
  EXPECT_FALSE(e.scenes().rotvalue.has_value());
}

TEST_F(SceneFixture, EnteringReportsASceneEvent) {
  std::vector<std::string> entered;
  e.events = [&](const Event& event) {
    // Other kinds of event give a null pointer here and are skipped.
    if (const auto* scene = std::get_if<events::Scene>(&event)) entered.push_back(scene->name);
  };
  add("a");
  e.scenes().gotoScene("a");
  e.step();
  EXPECT_EQ(entered, (std::vector<std::string>{"a"}));
}

// A change to a scene whose pictures are still on their way holds the game: its time
// stands still, and once they are there the run goes on through the same frames, at the
// same game times, as a run that never waited.
TEST(SceneHold, AHeldRunPlaysTheSameFramesAsOneThatNeverWaited) {
  // An engine with its own log and a fixed script, so two runs can be compared. Log lines carry
  // the game time, which makes equal logs mean equal times as well as equal order. The callbacks
  // capture this, so a Run must stay where it was built.
  struct Run {
    Engine e{Backend{}, EngineOptions{}};
    Log log;
    void add(const std::string& name) {
      e.scenes().registerScene(name, [this, name] {
        log.add(name + ".load@" + std::to_string(e.now()));
        return std::make_unique<Recorder>(name, log);
      });
    }
    Run() {
      add("logo");
      add("menu");
      e.scenes().gotoScene("logo");
      e.timers().after(1000, [this] { e.scenes().gotoScene("menu", Effect::Fade, 400); });
      // Falls well after the menu change, so it shows that timers behind the hold keep their game
      // time too.
      e.timers().after(2000, [this] { log.add("late timer@" + std::to_string(e.now())); });
    }
  };
  Run plain, held;
  int asked = 0;
  // Only questions about the menu are counted, and the first four are refused: one in advance,
  // then three in the goOnAdvancing loop. The fifth, 5 > 4, lets the run go on.
  held.e.scenes().ready = [&](const std::string& scene) { return scene != "menu" || ++asked > 4; };
  EXPECT_TRUE(plain.e.advance(3000));

  EXPECT_FALSE(held.e.advance(3000));
  EXPECT_TRUE(held.e.held());
  const Ms stoppedAt = held.e.now();
  const uint64_t frame = held.e.frameNumber();
  EXPECT_LT(stoppedAt, 1100);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(held.e.goOnAdvancing());
  EXPECT_EQ(held.e.now(), stoppedAt);  // time stood still
  EXPECT_EQ(held.e.frameNumber(), frame);
  // Finishes what was left of the 3000 ms asked for earlier, which is why both clocks and frame
  // numbers can be compared directly below.
  EXPECT_TRUE(held.e.goOnAdvancing());
  EXPECT_FALSE(held.e.held());

  EXPECT_EQ(held.log.lines, plain.log.lines);
  EXPECT_EQ(held.e.now(), plain.e.now());
  EXPECT_EQ(held.e.frameNumber(), plain.e.frameNumber());
  EXPECT_EQ(held.e.scenes().current(), "menu");
}

}  // namespace
}  // namespace engine
