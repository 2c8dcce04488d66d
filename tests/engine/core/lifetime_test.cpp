/*
 * Checks that callbacks wrapped by a lifetime's guard() turn into no-ops once that lifetime is
 * closed, reopened or destroyed. The callbacks are kept in variables that outlive it and called
 * afterwards, and a sum shows which of them still ran.
 */
#include "engine/core/lifetime.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace engine {
namespace {

TEST(Lifetime, AGuardedCallbackRunsOnlyWhileItsLifetimeLasts) {
  std::function<void(int)> answer, later;
  int got = 0;
  {
    auto lifetime = std::make_unique<Lifetime>();
    answer = lifetime->guard([&](int button) { got += button; });
    later = lifetime->guard([&](int button) { got += 100 * button; });
    answer(2);
    EXPECT_EQ(got, 2);
    lifetime->close();
    EXPECT_FALSE(lifetime->open());
    later(1);  // closed early: nothing
    EXPECT_EQ(got, 2);
  }
  Lifetime other;
  std::function<void()> afterDeath;
  {
    Lifetime dies;
    afterDeath = dies.guard([&] { got = -1; });
  }
  afterDeath();  // its lifetime died with its object
  answer(5);
  EXPECT_EQ(got, 2);
  EXPECT_TRUE(other.open());
}

TEST(Lifetime, ReopenedItRunsOnlyWhatWasGuardedSinceThen) {
  int got = 0;
  Lifetime lifetime;
  auto old = lifetime.guard([&] { got += 1; });
  lifetime.reopen();  // while open: the old callbacks end all the same
  auto fresh = lifetime.guard([&] { got += 10; });
  old();
  fresh();
  EXPECT_EQ(got, 10);
  lifetime.close();
  // Reopening does not revive what was guarded before the close: fresh stays dead and got stays
  // 10, though the lifetime is open again.
  lifetime.reopen();
  fresh();
  EXPECT_EQ(got, 10);
  EXPECT_TRUE(lifetime.open());
}

}  // namespace
}  // namespace engine
