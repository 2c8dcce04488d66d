#include "engine/physics/world.hpp"

#include <gtest/gtest.h>

#include "engine/display/display.hpp"
#include "engine/loop/engine.hpp"

namespace engine {
namespace {

struct PhysicsTest : ::testing::Test {
  Engine e{Backend{}, EngineOptions{}};
  void SetUp() override { e.physics().start(); }
};

TEST_F(PhysicsTest, KinematicBodyKeepsItsVelocityUnderGravity) {
  auto balloon = e.display().newCircle(nullptr, 240, 300, 20);
  e.physics().addBody(
      balloon,
      {.type = BodyType::Kinematic, .density = 0, .friction = 0, .bounce = 0.1f, .radius = 20});
  e.physics().setLinearVelocity(*balloon, 10, -90);
  e.physics().setGravity(0, -5);
  e.advance(1000);
  EXPECT_NEAR(balloon->x, 250, 0.1);
  EXPECT_NEAR(balloon->y, 210, 0.1);
  e.physics().setGravity(0, 9.8f);
  e.advance(10000);  // and for ever after: no sleep
  EXPECT_NEAR(balloon->y, 210 - 900, 1);
  EXPECT_NEAR(e.physics().linearVelocity(*balloon).y, -90, 1e-3);
}

TEST_F(PhysicsTest, SensorBodiesFallUnderGravity) {
  auto star = e.display().newRect(nullptr, 100, 100, 10, 10);
  e.physics().addBody(star, {.isSensor = true});
  e.advance(1000);
  // About half g t^2: 4.9 m, 147 units (the integrator is a little behind).
  EXPECT_GT(star->y, 100 + 130);
  EXPECT_LT(star->y, 100 + 150);
  e.physics().setGravity(0, -5);  // now it is pulled up the screen
  const float y = star->y;
  e.advance(6000);  // 9.8 m/s down at the start, 5 m/s^2 up: back above after 3.9 s
  EXPECT_LT(star->y, y);
}

TEST_F(PhysicsTest, ImpulseAndMovesByTheGame) {
  auto s = e.display().newRect(nullptr, 100, 100, 10, 10);
  e.physics().addBody(s, {});
  e.physics().setGravity(0, 0);
  e.physics().applyLinearImpulse(*s, 1, 0, s->x, s->y);
  e.advance(100);
  EXPECT_GT(s->x, 100);
  s->x = 300;  // the game places it: the body goes along
  s->y = 50;
  e.step();
  EXPECT_NEAR(s->y, 50, 0.5);
  EXPECT_GT(s->x, 299);
}

TEST_F(PhysicsTest, RemovingTheObjectDestroysItsBody) {
  auto s = e.display().newRect(nullptr, 100, 100, 10, 10);
  e.physics().addBody(s, {});
  EXPECT_EQ(e.physics().bodies(), 1u);
  EXPECT_TRUE(e.physics().hasBody(*s));
  s->removeSelf();
  EXPECT_EQ(e.physics().bodies(), 0u);
  e.advance(100);
  EXPECT_EQ(e.pending().bodies, 0u);
}

TEST_F(PhysicsTest, BodiesOfAnOwnerGoWithIt) {
  std::shared_ptr<Rect> s;
  e.runAs(5, [&] {
    s = e.display().newRect(nullptr, 100, 100, 10, 10);
    e.physics().addBody(s, {});
  });
  e.cancelOwnedBy(5);
  EXPECT_FALSE(e.physics().hasBody(*s));
}

}  // namespace
}  // namespace engine
