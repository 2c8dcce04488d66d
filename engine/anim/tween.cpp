/*
 * Moves an object's properties from the values they have when the tween starts to given end
 * values. to() stores a Running task; each update checks that the target is still there, waits out
 * the delay, copies the start values once and writes the mix for the clock's time. The last update
 * writes the end values, marks the task done and then runs the completion.
 */
#include "engine/anim/tween.hpp"

#include <algorithm>

#include "engine/core/game_time.hpp"

namespace engine {

struct Tweens::Running : Task {
  std::weak_ptr<DisplayObject> target;
  TweenSpec spec;
  Ms startTime = 0;  // creation + delay
  bool started = false;
  float x0 = 0, y0 = 0, xs0 = 1, ys0 = 1, a0 = 1, r0 = 0;

  // A target can be marked removed while something still holds it, so an expired pointer is not
  // the only sign.
  bool gone() const override {
    auto t = target.lock();
    return !t || t->removed();
  }
};

Handle Tweens::to(const ObjectRef& target, TweenSpec spec) {
  if (!target || target->removed()) return Handle();
  auto r = std::make_shared<Running>();
  r->target = target;
  spec.time = std::max<Ms>(0, spec.time);
  spec.delay = std::max<Ms>(0, spec.delay);
  r->startTime = clock_.now + spec.delay;
  r->spec = std::move(spec);
  return running_.add(std::move(r));
}

void Tweens::update() {
  const Ms t = clock_.now;
  // Tweens made while these run (in completions) begin with the next update.
  running_.walk([&](Running& r) {
    if (r.gone()) {
      r.done = true;  // quietly: no completion
      return;
    }
    if (before(t, r.startTime)) return;
    auto obj = r.target.lock();
    const TweenSpec& s = r.spec;
    if (!r.started) {
      r.started = true;
      r.x0 = obj->x;
      r.y0 = obj->y;
      r.xs0 = obj->xScale;
      r.ys0 = obj->yScale;
      r.a0 = obj->alpha;
      r.r0 = obj->rotation;
    }
    const bool end = s.time <= 0 || reached(t, r.startTime + s.time);
    // Counts from startTime, not from the first update: with start 1000 and time 500, a first
    // update at 1016 is already at 0.032.
    const double raw = end ? 1.0 : (t - r.startTime) / s.time;
    const double p = end ? 1.0 : ease(s.ease, std::max(0.0, raw));
    auto mix = [&](float from, float to) {
      return end ? to : static_cast<float>(from + (to - from) * p);
    };
    if (s.x) obj->x = mix(r.x0, *s.x);
    if (s.y) obj->y = mix(r.y0, *s.y);
    if (s.xScale) obj->xScale = mix(r.xs0, *s.xScale);
    if (s.yScale) obj->yScale = mix(r.ys0, *s.yScale);
    if (s.alpha) obj->alpha = mix(r.a0, *s.alpha);
    if (s.rotation) obj->rotation = mix(r.r0, *s.rotation);
    if (end) {
      r.done = true;
      if (auto fn = std::move(r.spec.onComplete)) running_.call(r, fn);
    }
  });
}

// Start and end move alike while progress stays the same: halfway from 100 to 300 is 200, and
// after a dx of 40 it is 240.
void Tweens::shift(const DisplayObject& target, float dx, float dy) {
  running_.walk([&](Running& r) {
    if (r.target.lock().get() != &target) return;
    if (r.spec.x) {
      *r.spec.x += dx;
      r.x0 += dx;  // read again from the object if it has not started
    }
    if (r.spec.y) {
      *r.spec.y += dy;
      r.y0 += dy;
    }
  });
}

size_t Tweens::pending() const { return running_.pending(); }
std::map<OwnerId, size_t> Tweens::pendingByOwner() const { return running_.pendingByOwner(); }
void Tweens::cancelOwnedBy(OwnerId owner) { running_.cancelOwnedBy(owner); }
void Tweens::cancelAll() { running_.cancelAll(); }

}  // namespace engine
