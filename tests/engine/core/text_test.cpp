// Event fields: quoted and escaped as JSON strings, with every byte from DEL up passed
// through as it stands.
#include "engine/core/text.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(QuoteJson, EscapesBelowDelAndKeepsTheRest) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f", "\"\x7f\""},
      {"Ελληνικά", "\"Ελληνικά\""},
      {"a\xFF", "\"a\xFF\""},  // not repaired, unlike the protocol's own strings
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(quoteJson(text), quoted) << quoted;
  EXPECT_EQ(quoteJsonArray({}), "[]");
  EXPECT_EQ(quoteJsonArray({"OK", "a\"b"}), R"(["OK","a\"b"])");
}

}  // namespace
}  // namespace engine
