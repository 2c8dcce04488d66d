// The one-finger rule: of all the pointers a backend sees (a mouse, fingers on a touch
// screen, a browser's pointers), the game follows one at a time. The first to go down owns
// the touch until it is lifted or cancelled; a second finger, the mouse while a finger is
// down, and a finger while the mouse button is held do nothing. A backend feeds every raw
// pointer event in and delivers only what comes out, so a second hand on the screen
// cannot drag a second piece or end the first one's touch.
//
// Positions pass through unchanged (the backend's device pixels). No SDL, no browser.
#pragma once
#include <cstdint>
#include <optional>

#include "engine/input/touch.hpp"

namespace engine {

class OneFinger {
 public:
  enum class Device { Mouse, Finger };
  // A pointer as its backend names it: the device and its id (a finger's, a pointer's;
  // 0 for the one mouse). Ids of different devices never meet.
  struct Pointer {
    Device device = Device::Mouse;
    int64_t id = 0;
    bool operator==(const Pointer&) const = default;
  };
  struct Touch {
    Phase phase;
    float x, y;
  };

  // One raw event: Began when the pointer goes down, Moved, Ended when it is lifted,
  // Cancelled when the system takes it away. Returns the touch to deliver, or nothing
  // when the event is not the followed pointer's.
  std::optional<Touch> feed(Phase phase, Pointer pointer, float x, float y);

  // The window lost focus or was hidden: the touch in progress, if any, is cancelled
  // where it was last seen.
  std::optional<Touch> cancel();

  // The pointer that owns the touch now, if any.
  const std::optional<Pointer>& following() const { return following_; }

 private:
  std::optional<Pointer> following_;
  float lastX_ = 0, lastY_ = 0;
};

}  // namespace engine
