/*
 * Checks that a callback wrapped by guard() does nothing once its scope is closed, reopened or
 * destroyed. The wrapped functions outlive their scopes here, so a late call must do nothing.
 */
#include "engine/core/scope.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace engine {
namespace {

TEST(Scope, AGuardedCallbackRunsOnlyWhileItsScopeLives) {
  std::function<void(int)> answer, later;
  int got = 0;
  {
    auto scope = std::make_unique<Scope>();
    answer = scope->guard([&](int button) { got += button; });
    later = scope->guard([&](int button) { got += 100 * button; });
    answer(2);
    EXPECT_EQ(got, 2);
    scope->close();
    EXPECT_FALSE(scope->open());
    later(1);  // closed early: nothing
    EXPECT_EQ(got, 2);
  }
  Scope other;
  std::function<void()> afterDeath;
  {
    Scope dies;
    afterDeath = dies.guard([&] { got = -1; });
  }
  afterDeath();  // its scope died with its object
  answer(5);
  // Still 2: afterDeath would have made it -1, and answer(5) would have added 5.
  EXPECT_EQ(got, 2);
  EXPECT_TRUE(other.open());
}

TEST(Scope, ReopenedItRunsOnlyWhatWasGuardedSinceThen) {
  int got = 0;
  Scope scope;
  auto old = scope.guard([&] { got += 1; });
  scope.reopen();  // while open: the old callbacks end all the same
  auto fresh = scope.guard([&] { got += 10; });
  old();
  fresh();
  EXPECT_EQ(got, 10);
  scope.close();
  scope.reopen();
  // Guarded before the close, so reopening does not revive it.
  fresh();
  EXPECT_EQ(got, 10);
  EXPECT_TRUE(scope.open());
}

}  // namespace
}  // namespace engine
