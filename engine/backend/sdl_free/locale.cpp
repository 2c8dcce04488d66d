/*
 * Turns locale names into the game's language codes and picks one from the environment.
 * languageFromEnvironment tries its variables in order of precedence, and the first that
 * languageOfLocale accepts wins; an empty string means "try the next". A region is kept only when
 * it differs from the language's home: "de_DE.UTF-8" gives "de", while "de_AT.UTF-8" gives
 * "de-AT".
 */
#include "engine/backend/sdl_free/locale.hpp"

#include <map>

namespace engine {
namespace {

// Changes ASCII letters only, so the result does not depend on the process's own locale.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool letters(const std::string& s) {
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return !s.empty();
}

// The country where each of the game's languages is at home; a locale of that country
// reports the bare code.
const std::map<std::string, std::string>& homeRegions() {
  static const std::map<std::string, std::string> table = {
      {"en", "US"}, {"de", "DE"}, {"fr", "FR"}, {"it", "IT"}, {"es", "ES"}, {"pt", "PT"},
      {"da", "DK"}, {"nl", "NL"}, {"fi", "FI"}, {"el", "GR"}, {"id", "ID"}, {"ja", "JP"},
      {"ko", "KR"}, {"ms", "MY"}, {"no", "NO"}, {"ru", "RU"}, {"zh", "CN"}, {"sv", "SE"},
      {"th", "TH"}, {"tr", "TR"}, {"vi", "VN"}};
  return table;
}

}  // namespace

std::string languageOfLocale(const std::string& locale) {
  // language[_territory][.codeset][@modifier]
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  // Tested after the codeset is cut off, so "C.UTF-8" is turned away too.
  if (name.empty() || name == "C" || name == "POSIX") return "";
  std::string language = name, region;
  if (auto sep = name.find_first_of("_-"); sep != std::string::npos) {
    language = name.substr(0, sep);
    region = name.substr(sep + 1);
  }
  if (!letters(language) || language.size() < 2 || language.size() > 3) return "";
  language = lower(language);
  // Norwegian Bokmål and Nynorsk locales both read as the game's Norwegian.
  if (language == "nb" || language == "nn") language = "no";
  if (region.empty()) return language;
  region = upper(region);
  auto home = homeRegions().find(language);
  // A language outside the table counts as at home where the region repeats its code: "pl_PL"
  // gives "pl", but "cs_CZ" stays "cs-CZ".
  if (home != homeRegions().end() ? region == home->second : region == upper(language))
    return language;
  return language + "-" + region;
}

std::string languageFromEnvironment(const std::function<const char*(const char*)>& lookup) {
  auto read = [&](const char* name) -> std::string {
    const char* v = lookup(name);
    return v ? v : "";
  };
  std::string list = read("LANGUAGE");
  // LANGUAGE may hold a list such as "de:en"; only its first entry is considered.
  std::string candidates[] = {list.substr(0, list.find(':')), read("LC_ALL"), read("LC_MESSAGES"),
                              read("LANG")};
  for (const auto& c : candidates)
    if (auto code = languageOfLocale(c); !code.empty()) return code;
  return "en";
}

}  // namespace engine
