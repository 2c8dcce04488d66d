// Easing curves of tweens. t in [0, 1] -> progress (0 at t = 0, 1 at t = 1).
#pragma once

namespace engine {

enum class Ease { Linear, InExpo, OutExpo, InOutExpo, OutCubic };

// The exponential curves follow the usual 2^(10 (t - 1)) form and hit 0 and 1 exactly
// at the ends.
double ease(Ease curve, double t);

}  // namespace engine
