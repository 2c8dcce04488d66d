// Event fields: quoted and escaped as JSON strings; broken UTF-8 is mended, so that an
// event line is always valid JSON.
#include "engine/core/text.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(QuoteJson, EscapesControlsKeepsUtf8AndMendsBrokenBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f", R"("\u007f")"},
      {"Ελληνικά", "\"Ελληνικά\""},
      {"a\xFF", "\"a\xEF\xBF\xBD\""},      // a byte that starts nothing
      {"\xC3(", "\"\xEF\xBF\xBD(\""},      // a sequence cut short
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},  // whole, kept
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(quoteJson(text), quoted) << quoted;
  EXPECT_EQ(quoteJsonArray({}), "[]");
  EXPECT_EQ(quoteJsonArray({"OK", "a\"b"}), R"(["OK","a\"b"])");
}

}  // namespace
}  // namespace engine
