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
  EXPECT_EQ(got, 2);
  EXPECT_TRUE(other.open());
}

}  // namespace
}  // namespace engine
