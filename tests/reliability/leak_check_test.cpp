// The engine's check after a scene change: what a gone scene left behind is found, named
// and counted by kind; what the app or a live scene holds is not; a callback of a gone
// scene is caught as it runs; a checking build stops.
#include "engine/loop/leak_check.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/audio/audio.hpp"
#include "engine/backend/headless/headless.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/physics/world.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {
namespace {

// A scene that does, in create(), whatever a test gives it.
class Scripted : public Scene {
 public:
  explicit Scripted(std::function<void(Group&)> made) : made_(std::move(made)) {}
  void create(Group& view) override {
    if (made_) made_(view);
  }

 private:
  std::function<void(Group&)> made_;
};

struct Stage {
  HeadlessBackend backend{[] {
    HeadlessOptions o;
    o.render = false;
    return o;
  }()};
  Engine e{backend.backend(), EngineOptions{TILLY_ASSET_DIR, 1}};
  Stage() {
    e.leakCheck().mode = LeakCheck::Mode::Record;
    e.scenes().purgeOnSceneChange = true;
    e.scenes().registerScene("home", [] { return std::make_unique<Scripted>(nullptr); });
  }
  void scene(const std::string& name, std::function<void(Group&)> made) {
    e.scenes().registerScene(name, [made] { return std::make_unique<Scripted>(made); });
  }
  void go(const std::string& name) {
    e.scenes().gotoScene(name);
    e.step();
  }
  std::map<std::string, size_t> left() {
    std::map<std::string, size_t> out;
    for (const auto& l : findLeaks(e)) out[l.scene + " " + l.kind] += l.count;
    return out;
  }
};

TEST(LeakCheck, WhatAGoneSceneLeftOnTheStageOrPlayingIsNamedByKind) {
  Stage s;
  std::shared_ptr<Rect> stray;
  s.scene("messy", [&](Group&) {
    // Outside its own view: the purge does not take these away.
    stray = s.e.display().newRect(nullptr, 10, 10, 20, 20);
    s.e.display().newRect(&s.e.stage().overlay(), 10, 10, 20, 20);
    s.e.audio().play(s.e.audio().load("sounds/Ingame.mp3"));
  });
  s.go("messy");
  EXPECT_TRUE(s.left().empty()) << "a live scene may hold all it likes";
  s.go("home");
  EXPECT_EQ(s.left(), (std::map<std::string, size_t>{{"messy objects", 2}, {"messy sounds", 1}}));
  EXPECT_EQ(s.e.leakCheck().checks(), 2u);
  EXPECT_EQ(s.e.leakCheck().failures(), 1u);
  EXPECT_EQ(s.e.leakCheck().lastFailure(),
            "after the change to home: messy left 1 sounds, 2 objects");

  // The leftover still answers a touch as its scene, and what it starts counts too.
  stray->setTouchHandler([&](DisplayObject&, const TouchEvent&) {
    s.e.timers().after(5000, [] {});
    s.e.tweens().to(stray, TweenSpec{});
    s.e.frameCalls().after(3, [] {});
    s.e.onEnterFrame([] {});
    return true;
  });
  s.e.touch(Phase::Began, 20, 20);
  EXPECT_EQ(s.e.leakCheck().failures(), 2u);
  EXPECT_EQ(s.e.leakCheck().lastFailure(),
            "a callback of messy ran after the scene had gone (in home)");
  const auto left = s.left();
  for (const char* kind : {"messy timers", "messy tweens", "messy frameCalls", "messy listeners"})
    EXPECT_EQ(left.count(kind), 1u) << kind;
}

TEST(LeakCheck, TheAppsAndTheLiveScenesThingsAreNotLeaks) {
  Stage s;
  s.e.timers().after(60000, [] {});  // the app's own, before any scene
  s.scene("tidy", [&](Group& view) {
    auto r = s.e.display().newRect(&view, 10, 10, 20, 20);
    s.e.timers().after(60000, [] {});
    s.e.tweens().to(r, TweenSpec{.time = 60000});
    s.e.onEnterFrame([] {}, r.get());
    s.e.physics().addBody(r, BodySpec{});
  });
  s.go("tidy");
  s.go("home");
  s.go("tidy");
  s.go("home");
  EXPECT_TRUE(s.left().empty());
  EXPECT_EQ(s.e.leakCheck().failures(), 0u);
  EXPECT_EQ(s.e.leakCheck().checks(), 4u);
  EXPECT_EQ(s.e.pending().timers, 1u) << "the app's timer is still there";
}

TEST(LeakCheckDeathTest, ACheckingBuildStopsAtTheFirstLeak) {
  Stage s;
  s.e.leakCheck().mode = LeakCheck::Mode::Stop;
  s.scene("messy", [&](Group&) { s.e.display().newRect(nullptr, 10, 10, 20, 20); });
  s.go("messy");
  EXPECT_DEATH(s.go("home"), "engine check failed after the change to home: messy left 1 objects");
}

}  // namespace
}  // namespace engine
