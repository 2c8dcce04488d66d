// One handle type for everything that runs later: timers, tweens, frame-counted calls,
// per-frame listeners. Cancelling an absent, finished or already cancelled handle does
// nothing, so every cancel in the game is safe by construction.
#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// Identifies who started a task (a scene, or 0 for the app itself). When a scene is purged
// or unloaded the engine cancels what it owns, so no callback outlives its scene.
using OwnerId = uint32_t;

struct Task {
  bool cancelled = false;
  bool done = false;
  OwnerId owner = 0;
  virtual ~Task() = default;
  bool live() const { return !cancelled && !done; }
  // True once what the task works on has gone (a removed object): it ends quietly.
  virtual bool gone() const { return false; }
};

class Handle {
 public:
  Handle() = default;
  explicit Handle(std::weak_ptr<Task> task) : task_(std::move(task)) {}
  void cancel() const {
    if (auto t = task_.lock()) t->cancelled = true;
  }
  // True while the task may still run its callback.
  bool pending() const {
    auto t = task_.lock();
    return t && t->live();
  }
  bool empty() const { return task_.expired(); }

 private:
  std::weak_ptr<Task> task_;
};

}  // namespace engine
