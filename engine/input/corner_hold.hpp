// A finger held still in a corner of the visible screen: how a grown-up at a kiosk with a
// touch screen and no keyboard asks to leave (the game answers with its parents' gate).
// Fed with the touches the game gets; tells once when a hold has lasted long enough.
#pragma once
#include <optional>

#include "engine/core/types.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"

namespace engine {

class CornerHold {
 public:
  static constexpr Ms kHold = 3000;   // ms
  static constexpr float kZone = 60;  // content units in from both edges of a corner

  // A touch the game was handed (content units, the game's time).
  void feed(const Stage& stage, Phase phase, Point at, Ms now);
  // True once for each hold that has stayed in its corner for kHold.
  bool due(Ms now);

 private:
  // Which corner `at` lies in (0 to 3), or -1.
  static int cornerOf(const Stage& stage, Point at);
  int corner_ = -1;
  Ms since_ = 0;
  bool told_ = false;
};

}  // namespace engine
