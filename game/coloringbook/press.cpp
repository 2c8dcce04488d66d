/*
 * Gives display objects touch handlers that pair a press with its release. A press takes the input
 * focus and sets a flag shared by the handler's copies; an end or a cancel acts only while that
 * flag is set, then clears it. The dimming variant is built on the plain one.
 */
#include "game/coloringbook/press.hpp"

#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"

namespace tilly::colouring {

void onRelease(Game& game, engine::DisplayObject& object, std::function<void()> release,
               std::function<void()> press) {
  // Held outside the handler: the engine calls a copy of it.
  auto down = std::make_shared<bool>(false);
  object.setTouchHandler([&game, release = std::move(release), press = std::move(press), down](
                             engine::DisplayObject& self, const engine::TouchEvent& ev) {
    switch (ev.phase) {
      case engine::Phase::Began:
        game.e.input().setFocus(self.shared_from_this());
        *down = true;
        if (press) {
          press();
        }
        break;
      case engine::Phase::Moved:
        break;
      case engine::Phase::Ended:
      case engine::Phase::Cancelled:
        if (!*down) break;
        *down = false;
        // The flag and the focus are both given up before the callback, so it runs with the press
        // already over.
        game.e.input().releaseFocus();
        if (release) release();
        break;
    }
    return true;
  });
}

void catchTouches(engine::DisplayObject& object) {
  object.setTouchHandler([](engine::DisplayObject&, const engine::TouchEvent&) { return true; });
}

void onDimmedRelease(Game& game, engine::DisplayObject& object, std::function<void()> release) {
  // Weak, because the object holds this handler and a strong pointer back would keep it alive for
  // good. The object must already be owned by a shared_ptr.
  auto weak = std::weak_ptr<engine::DisplayObject>(object.shared_from_this());
  onRelease(
      game, object,
      [weak, release = std::move(release)] {
        if (auto o = weak.lock()) o->alpha = 1;
        release();
      },
      [weak] {
        if (auto o = weak.lock()) o->alpha = 0.5f;
      });
}

}  // namespace tilly::colouring
