// The grown-ups' settings page: behind the gate, every control changes its choice and keeps
// it for the next run, and each choice changes the game: the turn button's and the piece
// count's start, and the rate prompt, the promotion card and the badge switched off.
#include "game/slidemenu/settings_page.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/audio.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/services.hpp"
#include "game/parentgate/parentgate.hpp"
#include "game/shared/choices.hpp"
#include "tests/support/menu_run.hpp"

namespace tilly {
namespace {

using testing::MenuRun;

engine::HeadlessOptions keeping(const std::string& settings) {
  auto o = testing::logicOnly();
  o.settings = settings;
  return o;
}

engine::ObjectRef named(MenuRun& m, const std::string& name, const std::string& key = "") {
  auto found = m.h.find([&](const engine::DisplayObject& o) {
    return o.getString("name") == name && (key.empty() || o.getString("key") == key);
  });
  return found.empty() ? nullptr : found.front();
}

// The info screen at rest, through the promotion card's corner when there is one.
void openInfoScreen(MenuRun& m) {
  m.at(4500);
  m.tap({424, 275});
  if (named(m, "zanduad")) m.tap({440, 20});
  m.h.advance(3000);
}

void openSettings(MenuRun& m) {
  openInfoScreen(m);
  auto button = named(m, "settingsbutton");
  ASSERT_NE(button, nullptr);
  m.tap({button->x, button->y});
}

void tapControl(MenuRun& m, const std::string& key) {
  auto control = named(m, "setting", key);
  ASSERT_NE(control, nullptr) << key;
  const auto c = control->contentCentre();
  m.tap(c);
}

TEST(SettingsPage, OnlyAGrownUpOpensIt) {
  MenuRun m;
  openSettings(m);
  EXPECT_TRUE(parentGateOpen(m.h.game()));
  EXPECT_EQ(named(m, "settings"), nullptr);
  m.h.game().parentGate = false;  // as if the sum was answered
  m.h.advance(2000);
  openSettings(m);
  ASSERT_NE(named(m, "settings"), nullptr);
  for (const char* key : {"rotation", "pieces", "rateprompt", "promotion", "sound"})
    EXPECT_NE(named(m, "setting", key), nullptr) << key;
  auto close = named(m, "settingsclose");
  ASSERT_NE(close, nullptr);
  m.tap({close->x, close->y});
  EXPECT_EQ(named(m, "settings"), nullptr);
  EXPECT_EQ(named(m, "setting"), nullptr);
  EXPECT_NE(named(m, "settingsbutton"), nullptr) << "back on the info screen";
}

// Each control, tapped, changes its choice on the page, in the state and in the kept text;
// the next run reads it back and shows it so.
TEST(SettingsPage, EveryControlChangesItsChoiceAndTheNextRunKeepsIt) {
  struct Case {
    const char* key;
    int taps;
    const char* kept;   // the line written
    const char* state;  // the choice in the state's "settings"
  } cases[] = {
      {"rotation", 1, "rotation=off", "\"rotation\":false"},
      {"pieces", 1, "pieces=9", "\"pieces\":9"},
      {"pieces", 2, "pieces=16", "\"pieces\":16"},
      {"pieces", 3, "pieces=4", "\"pieces\":4"},
      {"rateprompt", 1, "rateprompt=off", "\"rateprompt\":false"},
      {"promotion", 1, "promotion=off", "\"promotion\":false"},
      {"sound", 1, "sound=off", "\"sound\":false"},
      {"sound", 2, "sound=on", "\"sound\":true"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " x" + std::to_string(c.taps));
    std::string kept;
    {
      MenuRun m;
      m.h.game().parentGate = false;
      openSettings(m);
      for (int i = 0; i < c.taps; ++i) tapControl(m, c.key);
      kept = m.h.e().backend().platform->readSettings();
      EXPECT_NE(kept.find(std::string(c.kept) + "\n"), std::string::npos) << kept;
      EXPECT_NE(settingsJson(m.h.game()).find(c.state), std::string::npos)
          << settingsJson(m.h.game());
    }
    MenuRun next(keeping(kept));
    next.h.game().parentGate = false;
    EXPECT_NE(settingsJson(next.h.game()).find(c.state), std::string::npos);
    openSettings(next);
    auto control = named(next, "setting", c.key);
    ASSERT_NE(control, nullptr);
    const std::string value = std::string(c.kept).substr(strlen(c.key) + 1);
    if (std::string(c.key) == "pieces")
      EXPECT_EQ(control->getInt("value"), std::stoi(value));
    else
      EXPECT_EQ(control->getBool("on"), value == "on");
  }
}

// The page's sound row and the info screen's switch are one choice.
TEST(SettingsPage, TheSoundRowAndTheInfoScreensSwitchAgree) {
  MenuRun m;
  m.h.game().parentGate = false;
  openSettings(m);
  tapControl(m, "sound");
  EXPECT_TRUE(m.h.e().audio().muted());
  m.tap(named(m, "settingsclose")->contentCentre());
  EXPECT_FALSE(named(m, "soundswitch")->getBool("on"));
}

TEST(SettingsPage, TheTurnAndPieceCountChoicesAreWhereTheFirstMenuStarts) {
  for (const char* kept : {"", "rotation=off\npieces=16\n", "pieces=9\n"}) {
    SCOPED_TRACE(kept);
    const ParentSettings chosen = parentSettingsFrom(kept);
    MenuRun m(keeping(kept));
    m.at(4500);
    auto turn = m.h.image("piecerotbutton.png");
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->getBool("on"), chosen.rotation);
    EXPECT_EQ(m.shownPieceButton(), chosen.pieces == 4 ? 1 : chosen.pieces == 9 ? 2 : 3);
    EXPECT_EQ(m.h.game().scenes().piecenum, chosen.pieces);
    // A motif tapped now takes the choices into the puzzle.
    m.tap({MenuRun::kCentreX, MenuRun::kCentreY});
    m.h.advance(2000);
    const char* puzzle = chosen.pieces == 4   ? "puzzle_1"
                         : chosen.pieces == 9 ? "puzzle_2"
                                              : "puzzle_3";
    EXPECT_EQ(m.arrivals[puzzle].size(), 1u);
    EXPECT_EQ(m.h.game().scenes().rotvalue, chosen.rotation);
  }
}

// The prompts of 200 menu visits, each through the bounce scene as the game comes back.
size_t promptsIn200Visits(const std::string& kept) {
  MenuRun m(keeping(kept), 7);
  m.h.game().rated = 0;
  for (int visit = 0; visit < 200; ++visit) {
    if (visit) {
      m.h.e().scenes().gotoScene("slidemenu_dummy");
      m.h.runUntilScene("slidemenu");
      m.t0 = m.h.e().now();
    }
    m.at(1300);
    while (m.h.e().services().alertOpen()) m.h.e().services().pressAlertButton(2);
  }
  return m.h.events<engine::events::Alert>().size();
}

TEST(SettingsPage, WithTheRatePromptOffNoMenuVisitAsks) {
  EXPECT_EQ(promptsIn200Visits("rateprompt=off\n"), 0u);
  // The same visits with the prompt on ask about one time in eight.
  EXPECT_GT(promptsIn200Visits(""), 10u);
}

TEST(SettingsPage, WithThePromotionOffNoCardAndNoBadge) {
  MenuRun m(keeping("promotion=off\n"));
  m.at(4500);
  EXPECT_TRUE(m.h.images("werbung/werbeimg.png").empty());
  EXPECT_TRUE(m.h.images("werbung/werbeiconsheet.png").empty());
  m.tap({424, 275});
  EXPECT_TRUE(m.h.images("zanduad.jpg").empty());
  EXPECT_NE(named(m, "infoscreen"), nullptr) << "the info screen comes at once";
  EXPECT_TRUE(m.h.backend().openedUrls().empty());

  MenuRun shown;
  shown.at(4500);
  EXPECT_FALSE(shown.h.images("werbung/werbeimg.png").empty());
  shown.tap({424, 275});
  EXPECT_FALSE(shown.h.images("zanduad.jpg").empty());
}

}  // namespace
}  // namespace tilly
