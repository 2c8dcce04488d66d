// Engine timers in milliseconds. A timer fires on the first frame at or after its due
// time; a repeating timer's next due time is its previous due time plus its delay.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "engine/core/frame_clock.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/tasks.hpp"
#include "engine/core/types.hpp"

namespace engine {

class Timers {
 public:
  Timers(Owners& owners, const FrameClock& clock) : clock_(clock), tasks_(owners) {}
  // Calls fn after `delay` ms, `iterations` times (0 = for ever). fn gets the count of
  // this firing, from 1.
  Handle after(Ms delay, std::function<void()> fn, int iterations = 1);
  Handle afterCounted(Ms delay, std::function<void(int count)> fn, int iterations = 1);
  // Fires the timers due at the clock's time. Called once a frame by the engine.
  void update();
  size_t pending() const;
  std::map<OwnerId, size_t> pendingByOwner() const;  // for the leak checks
  void cancelOwnedBy(OwnerId owner);
  void cancelAll();

 private:
  const FrameClock& clock_;
  struct Pending;
  TaskList<Pending> tasks_;
};

// Frame-counted delayed calls: a delay in seconds waits ceil(seconds x 60) frames.
// repeats: 1 = once, n = n times, 0 = for ever. cancelAll() ends every pending
// frame-counted call and leaves engine timers alone.
class FrameCalls {
 public:
  FrameCalls(Owners& owners, const FrameClock& clock) : clock_(clock), tasks_(owners) {}
  // The call runs in frame (frame at creation + frames), never in the frame that made it.
  Handle after(double seconds, std::function<void()> fn, int repeats = 1);
  // Runs the calls due in the clock's frame. Called once a frame by the engine.
  void update();
  // ceil(seconds x 60) frames (a hair of tolerance, so 0.25 s is 15 frames).
  static uint64_t framesFor(double seconds);
  size_t pending() const;
  std::map<OwnerId, size_t> pendingByOwner() const;  // for the leak checks
  void cancelAll();
  void cancelOwnedBy(OwnerId owner);

 private:
  const FrameClock& clock_;
  struct Pending;
  TaskList<Pending> tasks_;
};

}  // namespace engine
