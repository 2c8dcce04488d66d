// Every text of the alerts and the mail, in every language: translated where a language has
// its own words, with the same blanks to fill as the English, and drawable by the fonts.
#include "game/shared/texts.hpp"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/backend/sdl/fonts.hpp"
#include "engine/core/utf8.hpp"

namespace tilly::texts {
namespace {

struct Named {
  const char* name;
  const TextTable* table;
  bool title;                                // drawn in bold
  std::set<std::string_view> sameAsEnglish;  // languages whose own word is the English one
};

const std::vector<Named>& allTexts() {
  static const std::vector<Named> all = {
      {"OK",
       &kOk,
       false,
       {"de", "fr", "it", "pt", "da", "nl", "fi", "id", "ja", "ms", "no", "sv", "vi"}},
      {"Cancel", &kCancel, false, {}},
      {"Alert", &kAlertTitle, true, {}},
      {"Warning", &kWarningTitle, true, {}},
      {"Error", &kErrorTitle, true, {"es"}},
      {"nothing to save", &kNothingToSave, false, {}},
      {"saved in a folder", &kSavedInFolder, false, {}},
      {"saved as a download", &kSavedAsDownload, false, {}},
      {"saved to the share sheet", &kSavedToShare, false, {}},
      {"save failed", &kSaveFailed, false, {}},
      {"clear question", &kClearQuestion, false, {}},
      {"leave question", &kLeaveQuestion, false, {}},
      {"mail failed", &kMailFailed, false, {}},
      {"mail subject", &kMailSubject, false, {}},
      {"mail body", &kMailBody, false, {}},
      {"setting: rotation", &kSettingRotation, false, {}},
      {"setting: pieces", &kSettingPieces, false, {}},
      {"setting: rate prompt", &kSettingRatePrompt, false, {}},
      {"setting: promotion", &kSettingPromotion, false, {}},
      {"setting: sound", &kSettingSound, false, {}},
  };
  return all;
}

std::multiset<std::string> blanks(std::string_view text) {
  std::multiset<std::string> out;
  static const std::regex blank("\\{[a-z]+\\}");
  const std::string s(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), blank); it != std::sregex_iterator();
       ++it)
    out.insert(it->str());
  return out;
}

TEST(Texts, EveryLanguageHasItsOwnWordsAndTheEnglishBlanks) {
  for (const auto& t : allTexts()) {
    const std::string_view english = (*t.table)[0];
    for (size_t i = 0; i < kLanguageCodes.size(); ++i) {
      const std::string_view code = kLanguageCodes[i], text = (*t.table)[i];
      SCOPED_TRACE(std::string(t.name) + " in " + std::string(code));
      EXPECT_FALSE(text.empty());
      for (uint32_t cp : engine::utf8::decode(std::string(text))) EXPECT_NE(cp, 0xFFFDu);
      EXPECT_EQ(blanks(text), blanks(english));
      if (i > 0) {
        EXPECT_EQ(text == english, t.sameAsEnglish.count(code) == 1) << text;
      }
    }
  }
}

// A missing font shows as empty boxes in one language only: every letter of every text must
// be in a font the alert card draws with, titles in bold.
TEST(Texts, EveryLetterOfEveryLanguageIsInTheFonts) {
  ASSERT_EQ(TTF_Init(), 0);
  engine::Fonts fonts;
  for (bool bold : {false, true}) {
    std::vector<TTF_Font*> open;
    for (const auto& file : fonts.files(bold))
      if (TTF_Font* f = TTF_OpenFont(file.c_str(), 16)) open.push_back(f);
    ASSERT_FALSE(open.empty());
    for (const auto& t : allTexts()) {
      if (t.title != bold) continue;
      for (size_t i = 0; i < kLanguageCodes.size(); ++i) {
        SCOPED_TRACE(std::string(t.name) + " in " + std::string(kLanguageCodes[i]));
        // What fills the blanks is drawn too: the folder's arrows, a file's name.
        const std::string text = fill((*t.table)[i], "place", "Pictures \u203a Tilly.png");
        for (uint32_t cp : engine::utf8::decode(text)) {
          if (cp == ' ' || cp == '\n') continue;
          bool found = false;
          for (TTF_Font* f : open) found = found || TTF_GlyphIsProvided32(f, cp);
          EXPECT_TRUE(found) << "no font has U+" << std::hex << cp;
        }
      }
    }
    for (TTF_Font* f : open) TTF_CloseFont(f);
  }
  TTF_Quit();
}

TEST(Texts, FillReplacesEveryBlankOfItsNameOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"at {place}", "at A"},
      {"{place} and {place}", "A and A"},
      {"{homepage}: {place}", "{homepage}: A"},
      {"none", "none"},
      {"{plac", "{plac"},
  };
  for (const auto& [text, filled] : cases) EXPECT_EQ(fill(text, "place", "A"), filled);
}

}  // namespace
}  // namespace tilly::texts
