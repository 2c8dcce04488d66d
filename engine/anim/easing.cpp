/*
 * Turns linear progress into eased progress, settling both ends before any curve formula runs.
 */
#include "engine/anim/easing.hpp"

#include <cmath>

namespace engine {

double ease(Ease curve, double t) {
  // Without these two lines InExpo at 0 would give 2^-10, about 0.001, instead of 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::InExpo:
      return std::pow(2.0, 10.0 * (t - 1.0));
    case Ease::OutExpo:
      return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
      if (t < 0.5) return 0.5 * std::pow(2.0, 20.0 * t - 10.0);
      return 1.0 - 0.5 * std::pow(2.0, -20.0 * t + 10.0);
    case Ease::OutCubic: {
      const double u = 1.0 - t;
      return 1.0 - u * u * u;
    }
  }
  return t;
}

}  // namespace engine
