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

  bool targetGone() const {
    auto t = target.lock();
    return !t || t->removed();
  }
};

Handle Tweens::to(const ObjectRef& target, TweenSpec spec) {
  if (!target || target->removed()) return Handle();
  auto r = std::make_shared<Running>();
  r->owner = currentOwner;
  r->target = target;
  spec.time = std::max<Ms>(0, spec.time);
  spec.delay = std::max<Ms>(0, spec.delay);
  r->startTime = now + spec.delay;
  r->spec = std::move(spec);
  running_.push_back(r);
  return Handle(std::weak_ptr<Task>(std::static_pointer_cast<Task>(r)));
}

void Tweens::update(Ms t) {
  now = t;
  // Tweens made while these run (in completions) begin with the next update.
  const size_t count = running_.size();
  for (size_t i = 0; i < count && i < running_.size(); ++i) {
    auto r = running_[i];
    if (!r->live()) continue;
    if (r->targetGone()) {
      r->done = true;  // quietly: no completion
      continue;
    }
    if (before(t, r->startTime)) continue;
    auto obj = r->target.lock();
    const TweenSpec& s = r->spec;
    if (!r->started) {
      r->started = true;
      r->x0 = obj->x;
      r->y0 = obj->y;
      r->xs0 = obj->xScale;
      r->ys0 = obj->yScale;
      r->a0 = obj->alpha;
      r->r0 = obj->rotation;
    }
    const bool end = s.time <= 0 || reached(t, r->startTime + s.time);
    const double raw = end ? 1.0 : (t - r->startTime) / s.time;
    const double p = end ? 1.0 : ease(s.ease, std::max(0.0, raw));
    auto mix = [&](float from, float to) {
      return end ? to : static_cast<float>(from + (to - from) * p);
    };
    if (s.x) obj->x = mix(r->x0, *s.x);
    if (s.y) obj->y = mix(r->y0, *s.y);
    if (s.xScale) obj->xScale = mix(r->xs0, *s.xScale);
    if (s.yScale) obj->yScale = mix(r->ys0, *s.yScale);
    if (s.alpha) obj->alpha = mix(r->a0, *s.alpha);
    if (s.rotation) obj->rotation = mix(r->r0, *s.rotation);
    if (end) {
      r->done = true;
      if (auto fn = std::move(r->spec.onComplete)) {
        if (runAs)
          runAs(r->owner, fn);
        else
          fn();
      }
    }
  }
  std::erase_if(running_, [](const auto& r) { return !r->live(); });
}

size_t Tweens::pending() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                           [](const auto& r) { return r->live() && !r->targetGone(); }));
}

std::map<OwnerId, size_t> Tweens::pendingByOwner() const {
  std::map<OwnerId, size_t> out;
  for (const auto& r : running_)
    if (r->live() && !r->targetGone()) ++out[r->owner];
  return out;
}

void Tweens::cancelOwnedBy(OwnerId owner) {
  for (auto& r : running_)
    if (r->owner == owner) r->cancelled = true;
  // Erased by the next update: this may run inside a completion while update walks the list.
}

void Tweens::cancelAll() {
  for (auto& r : running_) r->cancelled = true;
}

}  // namespace engine
