#include "engine/input/one_finger.hpp"

namespace engine {

std::optional<OneFinger::Touch> OneFinger::feed(Phase phase, Pointer pointer, float x, float y) {
  if (phase == Phase::Began) {
    if (following_) return std::nullopt;  // a second hand, or a down whose up was never seen
    following_ = pointer;
  } else if (following_ != pointer) {
    return std::nullopt;
  } else if (phase == Phase::Ended || phase == Phase::Cancelled) {
    following_.reset();
  }
  lastX_ = x;
  lastY_ = y;
  return Touch{phase, x, y};
}

std::optional<OneFinger::Touch> OneFinger::cancel() {
  if (!following_) return std::nullopt;
  following_.reset();
  return Touch{Phase::Cancelled, lastX_, lastY_};
}

}  // namespace engine
