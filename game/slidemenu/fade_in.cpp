/*
 * Chains a 600 ms fade, begun after 2200 ms, to a 1 ms engine timer that calls `arm`, about 2801
 * ms after the call in all.
 */
#include "game/slidemenu/fade_in.hpp"
#include "engine/anim/easing.hpp"
#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/object.hpp"
#include "engine/loop/engine.hpp"

namespace tilly {

void fadeInThenArm(Game& game, const engine::ObjectRef& button, const std::string& tweenName,
                   const std::string& timerName, std::function<void()> arm) {
  game.transitionStash[tweenName] =
      game.e.tweens().to(button, {.time = 600,
                                  .delay = 2200,
                                  .ease = engine::Ease::OutExpo,
                                  .alpha = 1,
                                  .onComplete = [&game, timerName, arm = std::move(arm)] {
                                    // Until this runs only the tween is registered, so stopping
                                    // the sequence early means cancelling `tweenName`, and from
                                    // here on `timerName`.
                                    game.timerStash[timerName] = game.e.timers().after(1, arm);
                                  }});
}

}  // namespace tilly
