// The monkey: a child's hands on the headless game, from a seed. It plays random gestures
// (taps, double taps, drags of every length, long holds, cancelled touches, touches
// outside the content area and on the letterbox strips, taps aimed at what takes
// touches), random waits from one frame to 30 s and random answers to every alert; a share
// of its events finishes the puzzle on the screen, if any (pieces turned upright and
// dragged onto their fields, the reward's balloons tapped). The same seed gives the same
// run.
//
// It stops at the first fault (a crash, a sanitizer's report, a failed engine check, an
// exception) and reports the seed, the event number and the last 50 events; otherwise it
// reports how many events it sent, the scenes it visited and how often, the puzzles it
// solved and the balloons it popped.
#pragma once
#include <cstdint>
#include <iosfwd>

namespace engine {
class Engine;
}  // namespace engine

namespace program {

struct MonkeyOptions {
  int gestures = 100;  // events: each is one gesture, one wait or one answer to an alert
  uint64_t seed = 1;
};

// Returns the exit status: 0 when every event ran, 1 when the game failed. The summary
// goes to `report`, a fault's report to standard error.
int runMonkey(engine::Engine& engine, const MonkeyOptions& options, std::ostream& report);

}  // namespace program
