// Game time and the one way to compare it. A frame's time is frame x 1000/60 ms in a
// double, so two frames a whole number of milliseconds apart can come out a hair short
// (frames 962 and 986 are 399.9999999999982 ms apart, not 400). Every comparison of game
// times goes through these, with one tolerance: far below a frame, far above the rounding.
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/types.hpp"

namespace engine {

inline constexpr Ms kTimeTolerance = 1e-6;  // ms

// The time of frame n, in ms since the engine started.
constexpr Ms frameTime(uint64_t frame) {
  return static_cast<Ms>(frame) * 1000.0 / kFramesPerSecond;
}

// now >= due: a timer, a tween's start or end, a sound's end has come.
constexpr bool reached(Ms now, Ms due) { return now >= due - kTimeTolerance; }

// a < b: a comes strictly before b.
constexpr bool before(Ms a, Ms b) { return !reached(a, b); }

// later - earlier < span: the two moments are less than `span` ms apart (a double tap).
constexpr bool lessApart(Ms earlier, Ms later, Ms span) { return before(later - earlier, span); }

// How many whole periods of `period` ms fit in `span` ms (a sprite's frame steps).
inline long long wholePeriods(Ms span, Ms period) {
  return static_cast<long long>(std::floor((span + kTimeTolerance) / period));
}

// A key that orders game times and ties those within the tolerance (whole microseconds).
inline long long orderKey(Ms t) { return std::llround(t * 1000.0); }

}  // namespace engine
