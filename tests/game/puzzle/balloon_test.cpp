// The balloon module on its own: colours, sequences, body and rise.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "engine/display/stage.hpp"
#include "engine/physics/world.hpp"
#include "game/puzzle/balloon.hpp"
#include "tests/support/harness.hpp"

namespace tilly::testing {
namespace {

// Creates balloons straight from newBalloon on a harness without rendering and checks what the
// caller gets back: name, sequence, still frame, drift, climb and size. The name is also the burst
// sequence, so the colour is read from its digit and the expected frames are worked out from that.
// The fixed harness seed makes the mix of colours and drifts repeat from run to run. Only the rise
// test starts physics and inserts the balloon into the stage.
engine::HeadlessOptions logicOnly() {
  engine::HeadlessOptions o;
  o.render = false;
  return o;
}

TEST(Balloon, ColourNameAndSequenceBelongTogetherAndColoursAndDriftsComeEvenly) {
  Harness h(logicOnly(), 5, false);
  std::array<int, 4> seen{};
  std::set<int> drifts;
  for (int i = 0; i < 400; ++i) {
    auto b = newBalloon(h.game(), 80);
    drifts.insert(static_cast<int>(h.e().physics().linearVelocity(*b).x));
    const std::string name = b->getString("name");
    ASSERT_EQ(name.size(), std::string("balloon1_burst").size()) << name;
    // "balloon" is seven letters long, so index 7 is the colour digit; the length check above
    // keeps the index in range.
    const int colour = name[7] - '0';
    ASSERT_TRUE(colour >= 1 && colour <= 4) << name;
    EXPECT_EQ(name, "balloon" + std::to_string(colour) + "_burst");
    EXPECT_EQ(b->sequence(), "balloon" + std::to_string(colour) + "_fly");
    EXPECT_FALSE(b->isPlaying()) << "the caller starts it";
    // Nine frames per colour, the still one first: colour 3 starts at 1 + 2 * 9 = 19.
    EXPECT_EQ(b->frame(), 1 + (colour - 1) * 9) << "the still picture of its colour";
    ++seen[static_cast<size_t>(colour - 1)];
    b->removeSelf();
  }
  for (int n : seen) {
    EXPECT_GT(n, 70);
    EXPECT_LT(n, 130);
  }
  EXPECT_EQ(*drifts.begin(), -20);
  EXPECT_EQ(*drifts.rbegin(), 20);
  EXPECT_EQ(drifts.size(), 41u) << "every whole drift from -20 to 20, zero included";
}

TEST(Balloon, BurstSequencePlaysItsEightFrames) {
  Harness h(logicOnly(), 5, false);
  auto b = newBalloon(h.game(), 80);
  const int first = 1 + (b->getString("name")[7] - '1') * 9;
  b->setSequence(b->getString("name"));
  b->play();
  std::array<bool, 8> shown{};
  for (int f = 0; f < 30; ++f) {
    const int frame = b->frame();
    // For colour 2 the still frame is 10 and the burst runs from 11 to 18, so the still frame must
    // not turn up.
    ASSERT_GE(frame, first + 1);
    ASSERT_LE(frame, first + 8);
    shown[static_cast<size_t>(frame - first - 1)] = true;
    h.e().step();
  }
  for (bool s : shown) EXPECT_TRUE(s);
  EXPECT_TRUE(b->isPlaying()) << "it repeats until hidden";
}

TEST(Balloon, RisesAtItsSpeedWhateverTheGravity) {
  Harness h(logicOnly(), 9, false);
  auto& physics = h.e().physics();
  physics.start();
  for (float gravity : {-5.0f, 15.0f}) {
    physics.setGravity(0, gravity);
    auto b = newBalloon(h.game(), 120);
    h.e().stage().root().insert(b);
    b->x = 200;
    b->y = 404;
    const auto v = physics.linearVelocity(*b);
    EXPECT_FLOAT_EQ(v.y, -120);
    EXPECT_EQ(v.x, std::round(v.x)) << "a whole number of units a second";
    EXPECT_GE(v.x, -20);
    EXPECT_LE(v.x, 20);
    h.advance(1000);
    EXPECT_NEAR(b->y, 404 - 120, 3) << "rose from where it was put";
    // The drift read at creation carries on unchanged: -20 a second from x 200 ends near 180.
    EXPECT_NEAR(b->x, 200 + v.x, 3);
    EXPECT_FLOAT_EQ(physics.linearVelocity(*b).y, -120);
    b->removeSelf();
  }
}

TEST(Balloon, NaturalSizeIsItsUntrimmedFrame) {
  Harness h(logicOnly(), 5, false);
  auto b = newBalloon(h.game(), 80);
  EXPECT_GT(b->width(), 100);
  EXPECT_LT(b->width(), 160);
  EXPECT_GT(b->height(), 140);
  EXPECT_LT(b->height(), 200);
}

}  // namespace
}  // namespace tilly::testing
