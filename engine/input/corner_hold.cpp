/*
 * Times a touch that stays in one corner: feed starts or drops the hold, and due, asked repeatedly
 * with the same clock, reports it once.
 */
#include "engine/input/corner_hold.hpp"

#include "engine/core/game_time.hpp"

namespace engine {

int CornerHold::cornerOf(const Stage& s, Point at) {
  const float left = s.screenOriginX(), top = s.screenOriginY();
  const float right = s.contentWidth() - left, bottom = s.contentHeight() - top;
  const bool nearLeft = at.x >= left && at.x <= left + kZone;
  const bool nearRight = at.x <= right && at.x >= right - kZone;
  const bool nearTop = at.y >= top && at.y <= top + kZone;
  const bool nearBottom = at.y <= bottom && at.y >= bottom - kZone;
  if (!(nearLeft || nearRight) || !(nearTop || nearBottom)) return -1;
  // 0 is top left, 1 top right, 2 bottom left, 3 bottom right.
  return (nearRight ? 1 : 0) + (nearBottom ? 2 : 0);
}

void CornerHold::feed(const Stage& stage, Phase phase, Point at, Ms now) {
  if (phase == Phase::Ended || phase == Phase::Cancelled) {
    corner_ = -1;
    return;
  }
  const int corner = cornerOf(stage, at);
  // Sliding back into the corner does not revive a hold, since corner_ stays -1 until the next
  // Began.
  if (phase == Phase::Began || corner != corner_) {
    // A hold starts where a finger comes down; one that leaves its corner is over.
    corner_ = phase == Phase::Began ? corner : -1;
    since_ = now;
    told_ = false;
  }
}

bool CornerHold::due(Ms now) {
  if (corner_ < 0 || told_ || before(now, since_ + kHold)) return false;
  told_ = true;
  return true;
}

}  // namespace engine
