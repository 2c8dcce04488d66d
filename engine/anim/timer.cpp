#include "engine/anim/timer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_time.hpp"

namespace engine {

namespace {
void run(const std::function<void(OwnerId, const std::function<void()>&)>& runAs, OwnerId owner,
         const std::function<void()>& fn) {
  if (runAs)
    runAs(owner, fn);
  else
    fn();
}
}  // namespace

// --- engine timers ---------------------------------------------------------------------

struct Timers::Pending : Task {
  Ms delay = 0;
  Ms due = 0;
  int iterations = 1;  // 0 = for ever
  int fired = 0;
  uint64_t seq = 0;
  std::function<void(int)> fn;
};

Handle Timers::after(Ms delay, std::function<void()> fn, int iterations) {
  if (!fn) return Handle();
  return afterCounted(delay, [fn = std::move(fn)](int) { fn(); }, iterations);
}

Handle Timers::afterCounted(Ms delay, std::function<void(int count)> fn, int iterations) {
  if (!fn) return Handle();
  static uint64_t seq = 0;
  auto p = std::make_shared<Pending>();
  p->owner = currentOwner;
  p->delay = std::max<Ms>(0, delay);
  p->due = now + p->delay;
  p->iterations = std::max(0, iterations);
  p->seq = ++seq;
  p->fn = std::move(fn);
  pending_.push_back(p);
  return Handle(std::weak_ptr<Task>(std::static_pointer_cast<Task>(p)));
}

void Timers::update(Ms t) {
  now = t;
  // The timers due now, collected first: one made while these run waits for the next frame.
  std::vector<std::shared_ptr<Pending>> due;
  for (const auto& p : pending_)
    if (p->live() && reached(t, p->due)) due.push_back(p);
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    if (orderKey(a->due) != orderKey(b->due)) return orderKey(a->due) < orderKey(b->due);
    return a->seq < b->seq;
  });
  for (const auto& p : due) {
    if (!p->live()) continue;
    const int count = ++p->fired;
    if (p->iterations != 0 && count >= p->iterations)
      p->done = true;
    else
      p->due += p->delay;
    auto fn = p->fn;  // the callback may cancel its own timer
    run(runAs, p->owner, [&] { fn(count); });
    if (p->done) p->fn = nullptr;
  }
  std::erase_if(pending_, [](const auto& p) { return !p->live(); });
}

size_t Timers::pending() const {
  return static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(), [](const auto& p) { return p->live(); }));
}

std::map<OwnerId, size_t> Timers::pendingByOwner() const {
  std::map<OwnerId, size_t> out;
  for (const auto& p : pending_)
    if (p->live()) ++out[p->owner];
  return out;
}

void Timers::cancelOwnedBy(OwnerId owner) {
  for (auto& p : pending_)
    if (p->owner == owner) p->cancelled = true;
  std::erase_if(pending_, [](const auto& p) { return !p->live(); });
}

void Timers::cancelAll() {
  for (auto& p : pending_) p->cancelled = true;
  pending_.clear();
}

// --- frame-counted calls ---------------------------------------------------------------

struct FrameCalls::Pending : Task {
  uint64_t frames = 1;
  uint64_t dueFrame = 0;
  int repeats = 1;  // 0 = for ever
  int fired = 0;
  std::function<void()> fn;
};

uint64_t FrameCalls::framesFor(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<uint64_t>(std::ceil(seconds * kFramesPerSecond - 1e-9));
}

Handle FrameCalls::after(double seconds, std::function<void()> fn, int repeats) {
  if (!fn) return Handle();
  auto p = std::make_shared<Pending>();
  p->owner = currentOwner;
  // A call never runs in the frame that made it: at least one frame.
  p->frames = std::max<uint64_t>(1, framesFor(seconds));
  p->dueFrame = frame + p->frames;
  p->repeats = std::max(0, repeats);
  p->fn = std::move(fn);
  pending_.push_back(p);
  return Handle(std::weak_ptr<Task>(std::static_pointer_cast<Task>(p)));
}

void FrameCalls::update() {
  std::vector<std::shared_ptr<Pending>> due;
  for (const auto& p : pending_)
    if (p->live() && p->dueFrame <= frame) due.push_back(p);
  for (const auto& p : due) {
    if (!p->live()) continue;
    const int count = ++p->fired;
    if (p->repeats != 0 && count >= p->repeats)
      p->done = true;
    else
      p->dueFrame += p->frames;
    auto fn = p->fn;
    run(runAs, p->owner, fn);
    if (p->done) p->fn = nullptr;
  }
  std::erase_if(pending_, [](const auto& p) { return !p->live(); });
}

size_t FrameCalls::pending() const {
  return static_cast<size_t>(std::count_if(pending_.begin(), pending_.end(), [](const auto& p) { return p->live(); }));
}

std::map<OwnerId, size_t> FrameCalls::pendingByOwner() const {
  std::map<OwnerId, size_t> out;
  for (const auto& p : pending_)
    if (p->live()) ++out[p->owner];
  return out;
}

void FrameCalls::cancelAll() {
  for (auto& p : pending_) p->cancelled = true;
  pending_.clear();
}

void FrameCalls::cancelOwnedBy(OwnerId owner) {
  for (auto& p : pending_)
    if (p->owner == owner) p->cancelled = true;
  std::erase_if(pending_, [](const auto& p) { return !p->live(); });
}

}  // namespace engine
