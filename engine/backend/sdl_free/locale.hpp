// The interface language from the POSIX locale: a bare code where the region is the
// language's own ("de_DE.UTF-8" -> "de"), "de-AT" style otherwise, "en" when unset.
#pragma once
#include <functional>
#include <string>

namespace engine {

// One locale name ("pt_BR.UTF-8@euro", "de", "C") -> the language code the game sees.
// Empty for names that carry no language ("", "C", "POSIX").
std::string languageOfLocale(const std::string& locale);

// From LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG, the first that names a
// language. `lookup` reads an environment variable (nullptr when unset).
std::string languageFromEnvironment(const std::function<const char*(const char*)>& lookup);

}  // namespace engine
