/*
 * Plays a single swipe demonstration as three tweens, each started by the completion of the one
 * before: fade in over 600 ms, slide left over 1200 ms, fade out over 400 ms. The hand has to be
 * made before it can be started, and removing it drops the reference that starting depends on.
 */
#include "game/slidemenu/hand_hint.hpp"
#include "engine/anim/easing.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"

namespace tilly {
namespace {
using engine::Ease;
constexpr engine::Ms kDelay = 0.25;  // each step starts at once
}  // namespace

void HandHint::make() {
  const auto& stage = game_.stage();
  hand_ = game_.display().newImage(&view_, "hand.png", 64, 64);
  // On a stage 480 wide this is x = 320, and the stroke in start() ends at 480 / 3 = 160.
  hand_->x = stage.contentWidth() / 1.5f;
  hand_->y = stage.contentHeight() / 1.3f;
  hand_->alpha = 0;
}

void HandHint::start() {
  if (!hand_) return;
  const float endX = game_.stage().contentWidth() / 3;
  // The callbacks hold their own reference, so remove() can reset hand_ while the chain is still
  // running.
  auto hand = hand_;
  auto& tweens = game_.e.tweens();
  tweens.to(hand, {.time = 600,
                   .delay = kDelay,
                   .ease = Ease::OutExpo,
                   .alpha = 1,
                   .onComplete = [this, hand, endX] {
                     game_.e.tweens().to(hand, {.time = 1200,
                                                .delay = kDelay,
                                                .ease = Ease::OutExpo,
                                                .x = endX,
                                                .alpha = 1,
                                                .onComplete = [this, hand] {
                                                  game_.e.tweens().to(hand, {.time = 400,
                                                                             .delay = kDelay,
                                                                             .ease = Ease::OutExpo,
                                                                             .alpha = 0});
                                                }});
                   }});
}

void HandHint::remove() {
  Game::remove(hand_);
  hand_.reset();
}

}  // namespace tilly
