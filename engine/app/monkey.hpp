// The monkey: plays random gestures on the headless game (taps, drags, long presses,
// cancelled touches, answers to alerts, pauses of random length) from a seed, and
// reports a fault with what it was doing, so that a run can be repeated exactly.
#pragma once
#include <cstdint>
#include <iosfwd>

namespace engine {

class Engine;

struct MonkeyOptions {
  int gestures = 100;
  uint64_t seed = 1;
};

// Returns the exit status: 0 when every gesture ran, 1 when the game failed.
int runMonkey(Engine& engine, const MonkeyOptions& options, std::ostream& report);

}  // namespace engine
