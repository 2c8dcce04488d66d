// The rate prompt: its texts in the device's language, and what each answer does.
#include "game/rateapp/rateapp.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/fonts.hpp"
#include "game/rateapp/localisation.hpp"
#include "game/settings.hpp"
#include "tests/support/harness.hpp"

namespace tilly {
namespace {

using testing::Harness;

engine::HeadlessOptions speaking(const std::string& language) {
  engine::HeadlessOptions o;
  o.language = language;
  o.render = false;
  return o;
}

struct LanguageCase {
  std::string device;
  std::string message;
  std::string exitLabel;
};

TEST(RateApp, AsksInTheDevicesLanguageAndFallsBackToEnglish) {
  const std::string english = "Please support us by rating the game! Thank you!";
  const std::vector<LanguageCase> cases = {
      {"de", "Bitte unterstützen Sie uns, indem Sie das Spiel bewerten! Danke!", "Verlassen"},
      {"ja", "評価にてご対応ください！ありがとうございました！", "終了する"},
      {"zh", "请支持我们按评分！谢谢！", "出口"},
      {"th", "กรุณาสนับสนุนเราโดยการประเมิน! ขอบคุณ!", "ทางออก"},
      {"en", english, "Exit"},
      {"de-AT", english, "Exit"},
      {"fr-CA", english, "Exit"},
      {"pt-BR", english, "Exit"},
      {"zh-Hans", english, "Exit"},
      {"DE", english, "Exit"},
      {"", english, "Exit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    Harness h(speaking(c.device), 1, false);
    RateApp prompt(h.game());
    prompt.showrateapp();

    EXPECT_EQ(h.count("console", "text", "now showing the rateapp window!"), 1u);
    const engine::Alert* alert = h.e().services->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "*****");
    EXPECT_EQ(alert->message, c.message);
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"OK", c.exitLabel}));
  }
}

// Code points of a UTF-8 text.
std::vector<uint32_t> codePoints(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// A missing font shows as empty boxes in one language only: every letter of every
// language's prompt must be in a font the alert draws with, plain or bold.
TEST(RateApp, EveryLanguagesPromptHasItsLetters) {
  ASSERT_EQ(TTF_Init(), 0);
  engine::Fonts fonts;
  for (bool bold : {false, true}) {
    std::vector<TTF_Font*> open;
    for (const auto& file : fonts.files(bold))
      if (TTF_Font* f = TTF_OpenFont(file.c_str(), 16)) open.push_back(f);
    ASSERT_FALSE(open.empty());
    for (const auto code : kLanguageCodes) {
      SCOPED_TRACE(std::string(code) + (bold ? " bold" : ""));
      EXPECT_EQ(interfaceLanguage(std::string(code)), code);
      const std::string text = std::string(lookup(kRatingText, std::string(code))) + "*****OK" +
                               std::string(lookup(kExitLabel, std::string(code)));
      for (uint32_t cp : codePoints(text)) {
        if (cp == ' ') continue;
        bool found = false;
        for (TTF_Font* f : open) found = found || TTF_GlyphIsProvided32(f, cp);
        EXPECT_TRUE(found) << "no font has U+" << std::hex << cp;
      }
    }
    for (TTF_Font* f : open) TTF_CloseFont(f);
  }
  TTF_Quit();
}

TEST(RateApp, OkOpensOurPageAndStopsAskingTheOtherButtonDoesNothing) {
  struct Case {
    int button;
    int rated;
    bool opens;
  };
  for (const Case& c : {Case{1, 1, true}, Case{2, 0, false}}) {
    SCOPED_TRACE(c.button);
    Harness h(speaking("de"), 1, false);
    h.game().parentGate = false;  // what "OK" does once a grown-up is through
    RateApp prompt(h.game());
    prompt.showrateapp();
    ASSERT_TRUE(h.e().services->pressAlertButton(c.button));
    h.advance(100);

    EXPECT_EQ(h.game().rated, c.rated);
    EXPECT_FALSE(h.e().services->alertOpen());
    const auto& urls = h.backend().openedUrls();
    if (c.opens) {
      EXPECT_EQ(urls, (std::vector<std::string>{std::string(settings::kDeveloperPage)}));
      EXPECT_EQ(h.count("analytics", "name", "Opened RATE APP!"), 1u);
    } else {
      EXPECT_TRUE(urls.empty());
      EXPECT_TRUE(h.events("analytics").empty());
    }
  }
}

TEST(RateApp, OnePromptPerGameItsLanguageChosenOnce) {
  for (const std::string language : {"de", "ja"}) {
    SCOPED_TRACE(language);
    // A fresh game each round, possibly where the last one lay: it must get its own prompt.
    Harness h(speaking(language), 1, false);
    RateApp& first = rateApp(h.game());
    h.backend().options().language = "ru";
    EXPECT_EQ(&rateApp(h.game()), &first);
    EXPECT_EQ(first.language(), language);
  }
}

}  // namespace
}  // namespace tilly
