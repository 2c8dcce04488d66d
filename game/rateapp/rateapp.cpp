#include "game/rateapp/rateapp.hpp"

#include <map>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/display/object.hpp"
#include "engine/display/stage.hpp"
#include "engine/platform/services.hpp"
#include "game/parentgate/parentgate.hpp"
#include "game/rateapp/localisation.hpp"
#include "game/settings.hpp"

namespace tilly {

RateApp::RateApp(Game& game)
    : game_(game), language_(interfaceLanguage(game.services().language())) {}

void RateApp::showrateapp() {
  engine::log::console("now showing the rateapp window!");
  Game& game = game_;
  game.services().showAlert({
      "*****",
      std::string(lookup(kRatingText, language_)),
      {"OK", std::string(lookup(kExitLabel, language_))},
      [&game](int button) {
        // Only "OK" counts as a yes; the exit label or a dismissed alert leave it asking.
        if (button != 1) return;
        // A grown-up confirms before the store opens; turned away, it is as if "Exit" was
        // pressed: the prompt may come again on a later menu.
        askParent(game, [&game] {
          game.services().openUrl(std::string(settings::kDeveloperPage));
          game.rated = 1;
          game.services().analyticsLog("Opened RATE APP!");
        });
      },
  });
}

RateApp& rateApp(Game& game) {
  // One prompt per run of a game. The stage's root lives exactly as long as the engine,
  // so a game made later at the same address (a test's next harness) is told apart.
  struct Slot {
    std::weak_ptr<engine::Group> root;
    std::unique_ptr<RateApp> app;
  };
  static std::map<const Game*, Slot> slots;
  std::erase_if(slots, [](const auto& entry) { return entry.second.root.expired(); });
  auto& slot = slots[&game];
  auto root = game.stage().rootRef();
  if (!slot.app || slot.root.lock() != root) {
    slot.root = root;
    slot.app = std::make_unique<RateApp>(game);
  }
  return *slot.app;
}

}  // namespace tilly
