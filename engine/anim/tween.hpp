// Tweens of an object's x, y, scales, alpha and rotation.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/easing.hpp"
#include "engine/core/frame_clock.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/tasks.hpp"
#include "engine/core/types.hpp"
#include "engine/display/object.hpp"

namespace engine {

struct TweenSpec {
  Ms time = 500;  // duration, ms
  Ms delay = 0;   // wait before starting, ms; start values are read when it starts
  Ease ease = Ease::Linear;
  std::optional<float> x{}, y{}, xScale{}, yScale{}, alpha{}, rotation{};  // end values
  std::function<void()> onComplete{};  // runs once at the end; never after a cancel or
                                       // after the target has been removed
};

class Tweens {
 public:
  Tweens(Owners& owners, const FrameClock& clock) : clock_(clock), running_(owners) {}
  // Starts a tween on `target`. The tween holds the target weakly: when the target is
  // removed the tween ends quietly.
  Handle to(const ObjectRef& target, TweenSpec spec);
  // Advances every tween to the clock's time. Called once a frame by the engine.
  void update();
  // Tweens still pending (not finished, not cancelled).
  size_t pending() const;
  std::map<OwnerId, size_t> pendingByOwner() const;  // for the leak checks
  void cancelOwnedBy(OwnerId owner);
  void cancelAll();
  // `target` was moved by (dx, dy) from outside (its screen edge moved): the tweens moving
  // it along an axis go from and to places moved as much, so each ends where it would
  // have ended had the screen always been this size.
  void shift(const DisplayObject& target, float dx, float dy);

 private:
  const FrameClock& clock_;
  struct Running;
  TaskList<Running> running_;
};

}  // namespace engine
