// The parents' area on a desktop without a mail client or an address opener: the game
// takes its failure path (the error for the mail, nothing opened for the link), says why
// on standard error, and goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/headless/headless.hpp"
#include "engine/backend/sdl/desktop_platform.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/loop/leak_check.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/scenes.hpp"
#include "game/shared/asset_manifest.hpp"
#include "game/shared/game.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;
using engine::Phase;

constexpr engine::Point kInfoButton{424, 275};
constexpr engine::Point kCloseZone{440, 20};
constexpr engine::Point kTellAFriend{390, 190};
constexpr engine::Point kOurPage{244, 256};  // the social page's icon
constexpr engine::Point kCloseButton{438, 40};

// PATH holds only an empty folder while alive: no xdg-open, no xdg-email.
class NoHelpers {
 public:
  NoHelpers() {
    char pattern[] = "/tmp/tilly-no-helpers-XXXXXX";
    dir_ = mkdtemp(pattern);
    old_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", dir_.c_str(), 1);
  }
  ~NoHelpers() {
    setenv("PATH", old_.c_str(), 1);
    fs::remove_all(dir_);
  }

 private:
  std::string dir_, old_;
};

TEST(HelperFaults, WithoutMailClientOrOpenerTheParentsAreaSaysSoAndTheGameGoesOn) {
  NoHelpers none;
  engine::HeadlessOptions ho;
  ho.render = false;
  engine::HeadlessBackend headless(ho);
  engine::DesktopPlatform desktop({});
  engine::Backend b = headless.backend();
  b.platform = &desktop;
  engine::Engine e(b, engine::EngineOptions{TILLY_ASSET_DIR, 1});
  e.stage().setScreen(960, 640);
  aliasShippedFiles(e.files());
  std::vector<std::string> analytics;
  e.events = [&](const engine::Event& event) {
    if (const auto* a = std::get_if<engine::events::Analytics>(&event))
      analytics.push_back(a->name);
  };
  Game game(e);
  registerScenes(game);
  game.scenes().purgeOnSceneChange = true;
  game.rated = 1;           // no rate prompt over the menu
  game.parentGate = false;  // straight to the helpers, as once a grown-up is through
  e.scenes().gotoScene("slidemenu");
  e.advance(4500);  // the menu's buttons are all armed
  auto tap = [&](engine::Point p) {
    e.touch(Phase::Began, p.x, p.y);
    e.touch(Phase::Ended, p.x, p.y);
  };
  tap(kInfoButton);
  tap(kCloseZone);
  e.advance(3000);

  ::testing::internal::CaptureStderr();
  tap(kTellAFriend);
  const std::string mailSaid = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(mailSaid.find("mail: "), std::string::npos) << mailSaid;
  EXPECT_NE(mailSaid.find("xdg-email"), std::string::npos) << "names what is missing: " << mailSaid;
  const engine::Alert* alert = e.services().openAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "Error");
  EXPECT_EQ(alert->message,
            "Mail Popup can't be shown! Please make sure you have a Mail account on this device!");
  ASSERT_TRUE(e.services().pressAlertButton(1));
  e.advance(100);

  ::testing::internal::CaptureStderr();
  tap(kOurPage);
  const std::string openSaid = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(openSaid.find("open: "), std::string::npos) << openSaid;
  EXPECT_NE(openSaid.find("xdg-open"), std::string::npos) << openSaid;
  EXPECT_FALSE(e.services().alertOpen());
  EXPECT_NE(
      std::find(analytics.begin(), analytics.end(), "Tell A Friend failed... No Email Client!"),
      analytics.end())
      << "the mail's failure was counted";

  // The parents' area closes and the menu is there as before.
  tap(kCloseButton);
  e.advance(2000);
  EXPECT_EQ(e.scenes().current(), "slidemenu");
  EXPECT_EQ(e.leakCheck().failures(), 0u);
  EXPECT_GT(e.pending().objects, 0u);
}

}  // namespace
}  // namespace tilly::testing
