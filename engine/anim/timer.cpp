/*
 * Runs callbacks once their time has come: Timers goes by the clock's milliseconds, FrameCalls by
 * its frame number. Adding a call stores a Pending task and returns its handle. An update then
 * finds what is due, counts the firing, settles whether the task ends or gets a later due point,
 * and only then calls back.
 */
#include "engine/anim/timer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_time.hpp"

namespace engine {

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
  // Tested before wrapping: the lambda below makes a function that is never empty, so the test in
  // afterCounted would let an empty fn through.
  if (!fn) return Handle();
  return afterCounted(
      delay, [fn = std::move(fn)](int) { fn(); }, iterations);
}

Handle Timers::afterCounted(Ms delay, std::function<void(int count)> fn, int iterations) {
  if (!fn) return Handle();
  static uint64_t seq = 0;
  auto p = std::make_shared<Pending>();
  p->delay = std::max<Ms>(0, delay);
  p->due = clock_.now + p->delay;
  // A negative count becomes 0, so -1 also repeats until cancelled.
  p->iterations = std::max(0, iterations);
  p->seq = ++seq;
  p->fn = std::move(fn);
  return tasks_.add(std::move(p));
}

void Timers::update() {
  const Ms t = clock_.now;
  // The timers due now, collected first: one made while these run waits for the next frame.
  std::vector<std::shared_ptr<Pending>> due = tasks_.live();
  std::erase_if(due, [t](const auto& p) { return !reached(t, p->due); });
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    if (orderKey(a->due) != orderKey(b->due)) return orderKey(a->due) < orderKey(b->due);
    return a->seq < b->seq;
  });
  for (const auto& p : due) {
    // A callback run earlier in this loop may have cancelled this one.
    if (!p->live()) continue;
    // One update fires a timer at most once: with delay 100 and due 1000, an update at 1350 fires
    // it and sets 1100, so the missed firings follow one per update.
    const int count = ++p->fired;
    if (p->iterations != 0 && count >= p->iterations)
      p->done = true;
    else
      p->due += p->delay;
    auto fn = p->fn;  // the callback may cancel its own timer
    tasks_.call(*p, [&] { fn(count); });
    if (p->done) p->fn = nullptr;
  }
  tasks_.prune();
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
  // Written as a negation so that NaN gives 0 too, like zero and negative delays.
  if (!(seconds > 0)) return 0;
  // Without the 1e-9, a product a rounding error above a whole number would cost one more frame;
  // 0.26 s is 15.6, so 16 frames.
  return static_cast<uint64_t>(std::ceil(seconds * kFramesPerSecond - 1e-9));
}

Handle FrameCalls::after(double seconds, std::function<void()> fn, int repeats) {
  if (!fn) return Handle();
  auto p = std::make_shared<Pending>();
  // A call never runs in the frame that made it: at least one frame.
  p->frames = std::max<uint64_t>(1, framesFor(seconds));
  p->dueFrame = clock_.frame + p->frames;
  p->repeats = std::max(0, repeats);
  p->fn = std::move(fn);
  return tasks_.add(std::move(p));
}

void FrameCalls::update() {
  tasks_.walk([&](Pending& p) {
    if (p.dueFrame > clock_.frame) return;
    const int count = ++p.fired;
    if (p.repeats != 0 && count >= p.repeats)
      p.done = true;
    else
      p.dueFrame += p.frames;
    auto fn = p.fn;
    tasks_.call(p, fn);
    if (p.done) p.fn = nullptr;
  });
}

size_t Timers::pending() const { return tasks_.pending(); }
std::map<OwnerId, size_t> Timers::pendingByOwner() const { return tasks_.pendingByOwner(); }
void Timers::cancelOwnedBy(OwnerId owner) { tasks_.cancelOwnedBy(owner); }
void Timers::cancelAll() { tasks_.cancelAll(); }

size_t FrameCalls::pending() const { return tasks_.pending(); }
std::map<OwnerId, size_t> FrameCalls::pendingByOwner() const { return tasks_.pendingByOwner(); }
void FrameCalls::cancelOwnedBy(OwnerId owner) { tasks_.cancelOwnedBy(owner); }
void FrameCalls::cancelAll() { tasks_.cancelAll(); }

}  // namespace engine
