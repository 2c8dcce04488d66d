// The time of the frame being run. The engine's loop alone writes it; the parts that
// schedule by it (timers, tweens, frame calls) are handed it to read.
#pragma once
#include <cstdint>

#include "engine/core/types.hpp"

namespace engine {

struct FrameClock {
  Ms now = 0;          // ms since start
  uint64_t frame = 0;  // the frame's number, from 1
};

}  // namespace engine
