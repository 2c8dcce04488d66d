// The process-wide registries of timers and tweens, and the safe cancel and removal.
#include "game/shared/game.hpp"

#include <gtest/gtest.h>

#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/display.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using testing::Harness;

struct Bare {
  Bare() : h(testing::logicOnly(), 1, false) {}
  std::shared_ptr<engine::Rect> box() { return h.e().display().newRect(nullptr, 0, 0, 10, 10); }
  Harness h;
};

// Entries stay after their timer or tween has ended: only a cancel-all empties a registry,
// and one on registries already empty leaves them empty.
TEST(Registries, EndedEntriesStayUntilACancelAllLeavesTheRegistriesEmpty) {
  Bare b;
  auto& game = b.h.game();
  auto box = b.box();
  game.timerStash["timer"] = b.h.e().timers().after(100, [] {});
  game.timerStash["call"] = b.h.e().frameCalls().after(0.1, [] {});
  game.transitionStash["tween"] = b.h.e().tweens().to(box, {.time = 100, .x = 10});
  b.h.advance(500);
  EXPECT_EQ(game.timerStash.size(), 2u);
  EXPECT_EQ(game.transitionStash.size(), 1u);
  for (const char* round : {"with ended entries", "already empty"}) {
    SCOPED_TRACE(round);
    game.cancelAllTimers();
    game.cancelAllTransitions();
    EXPECT_TRUE(game.timerStash.empty());
    EXPECT_TRUE(game.transitionStash.empty());
  }
}

// Registering under a name in use forgets the older tween without stopping it.
TEST(Registries, ASecondTweenUnderTheSameNameIsTheOnlyOneCancelled) {
  Bare b;
  auto& game = b.h.game();
  auto first = b.box(), second = b.box();
  bool firstDone = false, secondDone = false;
  game.transitionStash["tween"] =
      b.h.e().tweens().to(first, {.time = 400, .x = 100, .onComplete = [&] { firstDone = true; }});
  game.transitionStash["tween"] = b.h.e().tweens().to(
      second, {.time = 400, .x = 100, .onComplete = [&] { secondDone = true; }});
  b.h.advance(100);
  game.cancelAllTransitions();
  EXPECT_TRUE(game.transitionStash.empty());
  b.h.advance(500);
  EXPECT_TRUE(firstDone);
  EXPECT_EQ(first->x, 100);
  EXPECT_FALSE(secondDone);
  EXPECT_LT(second->x, 100);
}

// Both kinds of entry of timerStash stop, though the caller still holds their handles.
TEST(Registries, CancelAllTimersStopsEngineTimersAndFrameCalls) {
  Bare b;
  auto& game = b.h.game();
  int fired = 0;
  auto timer = b.h.e().timers().after(100, [&] { ++fired; });
  auto call = b.h.e().frameCalls().after(0.1, [&] { ++fired; });
  game.timerStash["a"] = timer;
  game.timerStash["b"] = call;
  game.cancelAllTimers();
  EXPECT_TRUE(game.timerStash.empty());
  EXPECT_FALSE(timer.pending());
  EXPECT_FALSE(call.pending());
  b.h.advance(500);
  EXPECT_EQ(fired, 0);
}

TEST(SafeCalls, AbsentThingsAreIgnoredAndARemovedObjectHearsNoMoreFrames) {
  Bare b;
  Game::cancel(engine::Handle{});
  Game::remove(nullptr);
  auto box = b.box();
  int frames = 0;
  b.h.e().onEnterFrame([&] { ++frames; }, box.get());
  b.h.advance(50);
  const int before = frames;
  EXPECT_GT(before, 0);
  Game::remove(box);
  Game::remove(box);  // twice: still nothing happens
  b.h.advance(100);
  EXPECT_EQ(frames, before);
  EXPECT_TRUE(box->removed());
}

}  // namespace
}  // namespace tilly
