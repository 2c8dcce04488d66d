// The interface language from the locale: bare codes where the region is the language's
// own, the region kept otherwise.
#include "engine/backend/sdl_free/locale.hpp"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// Checks how a locale name becomes a language code, then which environment variable supplies that
// name. The second test passes its own lookup function, so the settings of the machine running it
// play no part.
TEST(Locale, NamesMapToTheGamesCodes) {
  // The encoding after a dot and the modifier after @ are dropped: fr_FR@euro gives fr. Both nb
  // and nn become no, and names without a language, such as C or x_Y, give an empty code.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"},
      {"de_AT.UTF-8", "de-AT"},
      {"de_CH", "de-CH"},
      {"pt_PT.UTF-8", "pt"},
      {"pt_BR.UTF-8", "pt-BR"},
      {"en_US.UTF-8", "en"},
      {"en_GB.UTF-8", "en-GB"},
      {"fr_FR@euro", "fr"},
      {"fr_CA.ISO-8859-1", "fr-CA"},
      {"sv_SE.UTF-8", "sv"},
      {"sv_FI", "sv-FI"},
      {"da_DK", "da"},
      {"el_GR.UTF-8", "el"},
      {"ja_JP.UTF-8", "ja"},
      {"ko_KR.EUC-KR", "ko"},
      {"zh_CN.UTF-8", "zh"},
      {"zh_TW.UTF-8", "zh-TW"},
      {"ms_MY", "ms"},
      {"vi_VN", "vi"},
      {"th_TH.UTF-8", "th"},
      {"nb_NO.UTF-8", "no"},
      {"nn_NO", "no"},
      {"no_NO", "no"},
      {"es_419", "es-419"},
      {"it", "it"},
      {"tr.UTF-8", "tr"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"x_Y", ""},
      {"de-AT", "de-AT"},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(languageOfLocale(locale), code) << locale;
}

TEST(Locale, TheFirstVariableThatNamesALanguageWins) {
  using Env = std::map<std::string, std::string>;
  // LANGUAGE goes before LC_ALL, then LC_MESSAGES, then LANG. An empty, C or POSIX value is passed
  // over, so LC_ALL=C still lets LANG give ru; with none left the answer is en.
  const std::pair<Env, const char*> cases[] = {
      {{}, "en"},
      {{{"LANG", "C"}}, "en"},
      {{{"LANG", "de_AT.UTF-8"}}, "de-AT"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja"},
      {{{"LANGUAGE", "pt_BR:pt:en"}, {"LC_ALL", "ja_JP.UTF-8"}}, "pt-BR"},
      {{{"LANGUAGE", ""}, {"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}}, "ru"},
      {{{"LC_ALL", "POSIX"}, {"LC_MESSAGES", "C.UTF-8"}, {"LANG", "C"}}, "en"},
  };
  for (const auto& [env, code] : cases) {
    // Answers as getenv does, null for an unset variable and "" for an empty one. The pointer
    // refers into env, which outlives the call.
    auto lookup = [&](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(languageFromEnvironment(lookup), code);
  }
}

}  // namespace
}  // namespace engine
