/*
 * Plays the reward of a solved puzzle: a sound, bursts of stars, then balloons to pop, and at last
 * the way out. start sets the timers; each balloon call makes one balloon, and the last one arms
 * the call of leave_. A popped balloon may throw stars through the same starBurst the timer uses.
 * Bursts share the physics world's one gravity, which gravityRamp_ turns from up to down. Stars
 * and balloons stay in their lists until the scene has them removed.
 */
#include "game/puzzle/reward.hpp"

#include <string>

#include "engine/anim/easing.hpp"
#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/physics/world.hpp"
#include "game/puzzle/balloon.hpp"

namespace tilly::puzzle {

using engine::Ease;

namespace {
constexpr float kGravityUp = -5;   // m/s^2: towards the top of the screen
constexpr float kGravityStep = 4;  // added every 0.1 s, five times: up to 15
constexpr float kStarSize = 32;
// Thrown at twice their size, shrinking to it as they fly: their pictures are sharp at 2.
constexpr float kThrownScale = 2;
}  // namespace

Reward::Reward(Game& game, engine::Group& view, PuzzleSounds& sounds, int starBursts,
               std::function<void(engine::Effect, engine::Ms)> leave)
    : game_(game), view_(view), sounds_(sounds), starBursts_(starBursts), leave_(std::move(leave)) {
  prefetchBalloons(game_);
}

void Reward::start() {
  // Read ahead again, for a window resized since the puzzle began: the first balloon
  // comes 4.6 s from now.
  prefetchBalloons(game_);
  auto& timers = game_.e.timers();
  cheer_ = timers.after(600, [this] { game_.e.audio().play(sounds_.kidSound); });
  burstSeries_ = timers.after(
      500,
      [this] {
        const float cx = game_.stage().contentWidth() / 2, cy = game_.stage().contentHeight() / 2;
        const int u = game_.random(1, 150), v = game_.random(1, 150);
        // u and v run from 1 to 150, so a burst starts between 74 before and 75 past the middle on
        // each axis.
        starBurst(cx - 75 + static_cast<float>(u), cy - 75 + static_cast<float>(v), 10);
      },
      starBursts_);
  // The series gets its handle only when this timer fires, so both handles are kept: cancelling
  // balloonStart_ before then means no series is started at all.
  balloonStart_ = timers.after(4000, [this] {
    balloonSeries_ = game_.e.timers().afterCounted(
        kBalloonEvery, [this](int call) { releaseBalloon(call); }, kBalloons);
  });
}

void Reward::starBurst(float x, float y, int count) {
  auto& physics = game_.e.physics();
  physics.setGravity(0, kGravityUp);
  const std::string file = "star" + std::to_string(game_.random(1, 7)) + ".png";

  std::vector<std::shared_ptr<engine::DisplayObject>> burst;
  for (int i = 0; i < count; ++i) {
    auto star = game_.display().newImage(&view_, file, kStarSize, kStarSize, kThrownScale);
    star->x = x;
    star->y = y;
    star->xScale = star->yScale = kThrownScale;
    star->alpha = 0;
    // Stars pass through one another: their mask 2 leaves out their own category 4, and a sensor
    // gets no push from a contact anyway.
    physics.addBody(star, {.type = engine::BodyType::Dynamic,
                           .density = 0.65f,
                           .friction = 0,
                           .bounce = 0.4f,
                           .categoryBits = 4,
                           .maskBits = 2,
                           .isSensor = true});
    burst.push_back(star);
  }
  for (const auto& star : burst) {
    ++starCount_;
    star->alpha = 1;
    const auto a = static_cast<float>(game_.random(-5, 5)),
               b = static_cast<float>(game_.random(-5, 5));
    const auto c = static_cast<float>(game_.random(0, 3)),
               d = static_cast<float>(game_.random(0, 3));
    // Off the centre, so each star also spins.
    physics.applyLinearImpulse(*star, a, b, star->x + c, star->y + d);
    const int angle = game_.random(1, 2) == 1 ? game_.random(-360, -180) : game_.random(180, 360);
    game_.transitionStash["starimg"] = game_.e.tweens().to(
        star, {.time = 2400, .xScale = 1, .yScale = 1, .rotation = static_cast<float>(angle)});
    stars_.push_back(star);
  }
  // Gravity is one value for the whole world: every burst lifts all stars for a moment.
  // A new burst takes the ramp over, so an older one cannot add its late steps on top of
  // the fresh -5 (the stars would then barely rise, and gravity would end above 15).
  gravityRamp_.cancel();
  gravityRamp_ = game_.e.frameCalls().after(
      0.1,
      [this] {
        // Steps on from the current value: -5, then -1, 3, 7, 11 and 15, so the pull turns
        // downwards at the second step, about 0.2 s after the burst.
        auto g = game_.e.physics().gravity();
        game_.e.physics().setGravity(g.x, g.y + kGravityStep);
      },
      5);
  game_.timerStash["changegrav"] = gravityRamp_;
}

void Reward::releaseBalloon(int call) {
  auto balloon = newBalloon(game_, static_cast<float>(game_.random(50, 140)));
  balloons_.push_back(balloon);
  view_.insert(balloon);
  balloon->x =
      static_cast<float>(game_.random(25, static_cast<int>(game_.stage().contentWidth()) - 25));
  // Starts below the visible bottom. Where the screen reaches beyond the content area the origin
  // is negative, say -20, and the start moves 20 further down.
  balloon->y = game_.stage().contentHeight() + 84 - game_.stage().screenOriginY();
  balloon->play();

  const double r = game_.fraction();
  // Keeps the scale between 0.5 and 0.8: a draw of 0.9 gives 0.5, 0.3 gives 0.7, and 0.62 is used
  // as it is.
  const auto s = static_cast<float>(r > 0.8 ? 0.5 : r < 0.5 ? 0.7 : r);
  game_.transitionStash["growbubble"] = game_.e.tweens().to(
      balloon, {.time = 250, .ease = Ease::OutExpo, .xScale = s, .yScale = s, .alpha = 1});
  balloon->setTouchHandler([this](engine::DisplayObject& self, const engine::TouchEvent& ev) {
    return onBalloon(self, ev);
  });
  ++nextBalloon_;

  if (call == kBalloons) {
    balloonSeries_.cancel();
    finalLeave_ = game_.e.timers().after(7500, [this] { leave_(engine::Effect::CrossFade, 200); });
  }
}

bool Reward::onBalloon(engine::DisplayObject& balloon, const engine::TouchEvent& ev) {
  if (ev.phase != engine::Phase::Began) return true;
  auto& sprite = static_cast<engine::Sprite&>(balloon);
  const std::string burst = balloon.getString("name");
  sprite.pause();
  sprite.setSequence(burst);
  sprite.play();
  balloon.clearTouchHandler();  // one burst a balloon
  game_.e.audio().play(game_.random(1, 2) == 1 ? sounds_.blobSound : sounds_.blobSound2);
  if (burst == "balloon1_burst") starBurst(balloon.x, balloon.y, 8);
  auto self = balloon.shared_from_this();
  game_.transitionStash["removebubble"] =
      game_.e.tweens().to(self, {.time = 250,
                                 .ease = Ease::OutExpo,
                                 .xScale = 1.5f,
                                 .yScale = 1.5f,
                                 .alpha = 0,
                                 .onComplete = [weak = std::weak_ptr<engine::DisplayObject>(self)] {
                                   // The balloon is only hidden here and stays in balloons_ until
                                   // removeBalloons. The weak pointer keeps this callback from
                                   // holding it, so one already destroyed is passed over.
                                   if (auto b = weak.lock()) b->isVisible = false;
                                 }});
  return true;
}

void Reward::cancelTimers() {
  for (const auto* h : {&burstSeries_, &balloonStart_, &balloonSeries_, &finalLeave_, &cheer_})
    Game::cancel(*h);
}

// Not part of cancelTimers: the scene calls that on leaving but this only on exit, so a running
// ramp may go on in between. Left running after exit, it would still change the world's gravity.
void Reward::cancelGravityRamp() { Game::cancel(gravityRamp_); }

void Reward::removeBalloons() {
  // The scene removes balloons both on leaving and on exit; with the list emptied, the second call
  // finds nothing to do.
  for (const auto& b : balloons_) Game::remove(b);
  balloons_.clear();
}

void Reward::removeStars() {
  for (const auto& s : stars_) Game::remove(s);
  stars_.clear();
}

}  // namespace tilly::puzzle
