/*
 * Picks the sky picture by hour: 9 gives sky1, 16 gives sky2, 20 gives sky3.
 */
#include "game/slidemenu/sky.hpp"

namespace tilly {

const char* skyForHour(int hour) {
  if (hour >= 10 && hour <= 16) return "chooselevelbg_sky2.jpg";
  if ((hour >= 8 && hour <= 9) || (hour >= 17 && hour <= 19)) return "chooselevelbg_sky1.jpg";
  return "chooselevelbg_sky3.jpg";
}

}  // namespace tilly
