// The engine's check after every completed scene change: each pending timer, tween,
// frame call, per-frame listener, sound (and its completion call), physics body and
// display object on the stage belongs to the app, to a scene that still has a view, or
// to an owner that is no scene (a test's, say).
// Anything else was left behind by a scene that is gone, and would run or show after it.
//
// Between changes it also checks that no callback runs as a scene that is gone.
//
// Builds with TILLY_ENGINE_CHECKS (debug and sanitizer builds) stop the program at the
// first failure; others record it, for the monkey and the automation's "state".
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"

namespace engine {

class Engine;

// What one gone owner left behind of one kind.
struct Leak {
  std::string kind;  // "timers", "tweens", "frameCalls", "listeners", "sounds",
                     // "completions", "bodies", "objects"
  OwnerId owner = 0;
  std::string scene;  // the owner's scene
  size_t count = 0;
};

// The leaks right now (empty when everything belongs to the app or to a live scene).
std::vector<Leak> findLeaks(Engine& engine);
// One line: "puzzle_1 left 2 timers, 1 body".
std::string describe(const std::vector<Leak>& leaks);

class LeakCheck {
 public:
  enum class Mode { Off, Record, Stop };
  explicit LeakCheck(Engine& engine);

  // Called by the engine between frames when a scene change (or a chain of them) has ended.
  void afterSceneChange();
  // Called by the engine before a timer, tween completion, frame call, listener, touch
  // handler or sound completion runs as `owner`: a scene without a view is gone, and
  // nothing of it may run any more.
  void beforeCallback(OwnerId owner);

  Mode mode;
  // Told of every failing check (the monkey stops on it), before a Stop build aborts.
  std::function<void(const std::string& what)> onFailure;

  size_t checks() const { return checks_; }
  size_t failures() const { return failures_; }
  const std::string& lastFailure() const { return lastFailure_; }

 private:
  void fail(const std::string& what);
  Engine& engine_;
  size_t checks_ = 0, failures_ = 0;
  std::string lastFailure_;
};

}  // namespace engine
