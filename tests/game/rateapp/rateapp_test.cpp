// The rate prompt: its texts in the device's language, and what each answer does.
#include "game/rateapp/rateapp.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/fonts.hpp"
#include "engine/core/utf8.hpp"
#include "game/settings.hpp"
#include "tests/support/harness.hpp"
#include "engine/platform/services.hpp"

namespace tilly {
namespace {

using testing::Harness;

// Nothing is drawn, since the tests read the alert, the events and the opened pages instead of
// pixels.
engine::HeadlessOptions speaking(const std::string& language) {
  engine::HeadlessOptions o;
  o.language = language;
  o.render = false;
  return o;
}

// Each language's prompt, as the game must show it.
struct Prompt {
  const char* code;
  const char* message;
  const char* exitLabel;
};
// English has to stay first, since the fallback cases take their texts from kPrompts[0]. The texts
// are compared letter for letter with the alert, so a wording changed in the game has to be
// changed here too.
const Prompt kPrompts[] = {
    {"en", "Please support us by rating the game! Thank you!", "Exit"},
    {"de", "Bitte unterstützen Sie uns, indem Sie das Spiel bewerten! Danke!", "Verlassen"},
    {"fr", "S'il vous plaît nous soutenir en note! Merci!", "quitter"},
    {"it", "Si prega di sostenere per il voto! Grazie!", "uscire"},
    {"es", "Apóyenos por favor votar! Gracias!", "salida"},
    {"pt", "Por favor, apoiem-nos por qualificar! Obrigado!", "sair"},
    {"da", "Venligst støtte os ved rating! Tak!", "afslutte"},
    {"nl", "Gelieve ons te steunen op de classificatie! Dank je wel!", "uitgang"},
    {"fi", "Auttakaa meitä rankingin mukaan! Kiitos!", "poistua"},
    {"el", "Παρακαλούμε να μας στηρίξει με βαθμολογία! Σας ευχαριστούμε!", "έξοδος"},
    {"id", "Tolong dukung kami dengan rating! Terima kasih!", "keluar"},
    {"ja", "評価にてご対応ください！ありがとうございました！", "終了する"},
    {"ko", "평가로 저희를 지원하십시오! 감사합니다!", "출구"},
    {"ms", "Sila menyokong kami dengan rating! Terima kasih!", "keluar"},
    {"no", "Vennligst støtte oss ved vurdering! Takk skal du ha!", "avslutter"},
    {"ru", "Пожалуйста, поддержите нас в рейтинге! Спасибо!", "выход"},
    {"zh", "请支持我们按评分！谢谢！", "出口"},
    {"sv", "Vänligen stödja oss genom betyg! Tack!", "avsluta"},
    {"th", "กรุณาสนับสนุนเราโดยการประเมิน! ขอบคุณ!", "ทางออก"},
    {"tr", "Reytinge göre bize destek olun! Teşekkür ederiz!", "çıkmak"},
    {"vi", "Xin hãy ủng hộ chúng tôi bằng cách đánh giá! Cảm ơn bạn!", "ra"},
};

TEST(RateApp, AsksInTheDevicesLanguageAndFallsBackToEnglish) {
  // Each language is tried with its own texts, then further device settings are added with the
  // English ones: de-AT must not bring up the German prompt, and neither must DE.
  std::vector<Prompt> cases(std::begin(kPrompts), std::end(kPrompts));
  // Only a bare code, case for case, is a language of the prompt.
  for (const char* device : {"de-AT", "fr-CA", "pt-BR", "zh-Hans", "DE", "xx", ""})
    cases.push_back({device, kPrompts[0].message, kPrompts[0].exitLabel});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Harness h(speaking(c.code), 1, false);
    RateApp prompt(h.game());
    prompt.showrateapp();

    EXPECT_EQ(h.count(&engine::events::Console::text, "now showing the rateapp window!"), 1u);
    const engine::Alert* alert = h.e().services().openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "*****");
    EXPECT_EQ(alert->message, c.message);
    // OK is the same in every language and the second label alone is translated. The order matters
    // as well, because an answer is given by the button's position.
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"OK", c.exitLabel}));
  }
}

// A missing font shows as empty boxes in one language only: every letter of every
// language's prompt must be in a font the alert draws with, plain or bold.
TEST(RateApp, EveryLanguagesPromptHasItsLetters) {
  ASSERT_EQ(TTF_Init(), 0);
  engine::Fonts fonts;
  for (bool bold : {false, true}) {
    std::vector<TTF_Font*> open;
    // A listed file that does not open is passed over, but at least one must open, or the check
    // below would have nothing to look in.
    for (const auto& file : fonts.files(bold))
      if (TTF_Font* f = TTF_OpenFont(file.c_str(), 16)) open.push_back(f);
    ASSERT_FALSE(open.empty());
    for (const Prompt& p : kPrompts) {
      SCOPED_TRACE(std::string(p.code) + (bold ? " bold" : ""));
      // Decoded into code points, because a letter outside ASCII takes several bytes in UTF-8: ü
      // is the two bytes C3 BC but one code point, U+FC. The title and both button labels are
      // joined on, so their letters are checked too.
      for (uint32_t cp : engine::utf8::decode(std::string(p.message) + "*****OK" + p.exitLabel)) {
        if (cp == ' ') continue;
        bool found = false;
        // One font with the glyph is enough; the others need not have it.
        for (TTF_Font* f : open) found = found || TTF_GlyphIsProvided32(f, cp);
        EXPECT_TRUE(found) << "no font has U+" << std::hex << cp;
      }
    }
    // Fonts have to be closed before TTF_Quit shuts down the library they belong to.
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
  // Buttons count from 1: OK sets rated to 1, opens the developer page and is reported; the other
  // leaves rated at 0, with no page opened and no analytics event at all.
  for (const Case& c : {Case{1, 1, true}, Case{2, 0, false}}) {
    SCOPED_TRACE(c.button);
    Harness h(speaking("de"), 1, false);
    h.game().parentGate = false;  // what "OK" does once a grown-up is through
    RateApp prompt(h.game());
    prompt.showrateapp();
    ASSERT_TRUE(h.e().services().pressAlertButton(c.button));
    h.advance(100);

    EXPECT_EQ(h.game().rated, c.rated);
    EXPECT_FALSE(h.e().services().alertOpen());
    const auto& urls = h.backend().openedUrls();
    if (c.opens) {
      EXPECT_EQ(urls, (std::vector<std::string>{std::string(settings::kDeveloperPage)}));
      EXPECT_EQ(h.count(&engine::events::Analytics::name, "Opened RATE APP!"), 1u);
    } else {
      EXPECT_TRUE(urls.empty());
      EXPECT_TRUE(h.events<engine::events::Analytics>().empty());
    }
  }
}

TEST(RateApp, OnePromptPerGameItsLanguageChosenOnce) {
  for (const std::string language : {"de", "ja"}) {
    SCOPED_TRACE(language);
    // A fresh game each round, possibly where the last one lay: it must get its own prompt.
    Harness h(speaking(language), 1, false);
    RateApp& first = rateApp(h.game());
    // The device's language changes after the prompt was made; the second call must return the
    // same object, which keeps the language it started with.
    h.backend().options().language = "ru";
    EXPECT_EQ(&rateApp(h.game()), &first);
    // A prompt kept from the first round would still say de here in the second, where ja is due.
    EXPECT_EQ(first.language(), language);
  }
}

}  // namespace
}  // namespace tilly
