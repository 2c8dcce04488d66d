// The rate prompt: now and then the menu asks, in the device's language, for a rating.
#pragma once
#include <string>

#include "game/shared/game.hpp"

namespace tilly {

class RateApp {
 public:
  // Chooses the interface language once, from the device.
  explicit RateApp(Game& game);
  // Shows the prompt at once and returns; the answer arrives through the alert.
  void showrateapp();
  const std::string& language() const { return language_; }

 private:
  Game& game_;
  std::string language_;
};

// The one prompt of a game's run, made (and its language chosen) on the first call.
RateApp& rateApp(Game& game);

}  // namespace tilly
