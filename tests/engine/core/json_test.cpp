// The JSON of the automation protocol: strict parsing with reasons, and encoding that
// always gives valid lines.
#include "engine/core/json.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace engine::json {
namespace {

// Parses and encodes again. A refused text comes back as its reason, so a failed comparison shows
// why.
std::string roundTrip(const std::string& text) {
  std::string why;
  auto v = parse(text, &why);
  return v ? encode(*v) : "ERROR: " + why;
}

// The encoder has one form for equal values: spaces go, keys come out sorted, an escaped slash
// becomes plain and -0 becomes 0. The pair d83d de00 joins into the single character U+1F600, four
// bytes in UTF-8.
TEST(Json, ParsesAndEncodesValues) {
  const std::pair<std::string, std::string> cases[] = {
      {"null", "null"},
      {" true ", "true"},
      {"false", "false"},
      {"0", "0"},
      {"-0", "0"},
      {"12", "12"},
      {"-3.5", "-3.5"},
      {"1e3", "1000"},
      {"2.5E-3", "0.0025"},
      {"16.666666666666668", "16.666666666666668"},
      {"\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"a\\\"b\\\\c/d\\b\\f\\n\\r\\t\""},
      {"\"\\u00e9\\u4e2d\"", "\"é中\""},
      {"\"\\ud83d\\ude00\"", "\"\xF0\x9F\x98\x80\""},
      {"\"Verlassen 終了 ออก\"", "\"Verlassen 終了 ออก\""},
      {"\"\\u0001\"", "\"\\u0001\""},
      {"[]", "[]"},
      {"[1, [2, []], {}]", "[1,[2,[]],{}]"},
      {"{\"b\":1,\"a\":[true,null]}", "{\"a\":[true,null],\"b\":1}"},
      {"\t{ \"cmd\" : \"advance\" , \"ms\" : 100 }\r\n", "{\"cmd\":\"advance\",\"ms\":100}"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(roundTrip(in), out) << in;
}

// Each reason is matched as a part of the message, so the wording around it may change, but the
// message must also give the byte position.
TEST(Json, RefusesMalformedTextAndSaysWhy) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "expected a value"},
      {"   ", "expected a value"},
      {"nul", "unknown word"},
      {"[1,]", "expected a value"},
      {"[1 2]", "expected ',' or ']'"},
      {"{\"a\":1,}", "expected a quoted key"},
      {"{\"a\" 1}", "expected ':'"},
      {"{a:1}", "expected a quoted key"},
      {"{\"a\":1,\"a\":2}", "duplicate key"},
      {"01", "may not start with 0"},
      {"1.", "digit after '.'"},
      {"-", "expected a value"},
      {"1e", "digit in the exponent"},
      {"+1", "expected a value"},
      {"1e999", "out of range"},
      {"NaN", "expected a value"},
      {"\"abc", "unterminated string"},
      {"\"a\nb\"", "control character"},
      {"\"\\x\"", "unknown escape"},
      {"\"\\u12\"", "four hex digits"},
      {"\"\\ud83d\"", "without its low half"},
      {"\"\\ud83d\\u0041\"", "without its low half"},
      {"\"\\ude00\"", "lone low surrogate"},
      {"\"\xC3\"", "invalid UTF-8"},
      {"\"\xC0\xAF\"", "invalid UTF-8"},          // overlong '/'
      {"\"\xED\xA0\x80\"", "invalid UTF-8"},      // an encoded surrogate
      {"\"\xF4\x90\x80\x80\"", "invalid UTF-8"},  // past U+10FFFF
      {"1 2", "after the value"},
      {"{} x", "after the value"},
  };
  for (const auto& [in, reason] : cases) {
    // Declared inside the loop, so a reason left by an earlier case cannot satisfy this one.
    std::string why;
    EXPECT_FALSE(parse(in, &why)) << in;
    EXPECT_NE(why.find(reason), std::string::npos) << in << " -> " << why;
    EXPECT_NE(why.find("at byte"), std::string::npos) << why;
  }
}

TEST(Json, DeepNestingIsRefusedNotOverflowed) {
  // 64 levels are the deepest accepted and 65 are refused, so this pair pins the limit from both
  // sides. The reason pointer may be left out.
  EXPECT_TRUE(parse(std::string(64, '[') + std::string(64, ']')));
  std::string why;
  EXPECT_FALSE(parse(std::string(65, '[') + std::string(65, ']'), &why));
  EXPECT_NE(why.find("nested too deeply"), std::string::npos);
  // A fuzzer's favourite: far deeper than any stack, and unterminated.
  EXPECT_FALSE(parse(std::string(1'000'000, '[')));
  EXPECT_FALSE(parse(std::string(500'000, '{') + "\"a\":"));
}

TEST(Json, MembersAreFoundOnlyInObjects) {
  auto v = parse("{\"cmd\":\"touch\",\"x\":12.5}");
  ASSERT_TRUE(v);
  // get() gives a pointer to the member, or null when the key is absent or the value is no object,
  // so it has to be checked before it is followed.
  ASSERT_NE(v->get("x"), nullptr);
  EXPECT_EQ(std::get<double>(v->get("x")->v), 12.5);
  EXPECT_EQ(v->get("y"), nullptr);
  // The parsed value is a temporary that lives until the end of this statement, long enough for
  // the comparison.
  EXPECT_EQ(parse("[1]")->get("x"), nullptr);
}

// Each bad byte gets its own U+FFFD: FF gives one, and the cut sequence E4 B8 gives two. The
// literals below are split before the b because it is a hex digit and would otherwise be taken
// into the \xFF escape.
TEST(Json, EncodersKeepLinesValid) {
  // The newline is escaped, so one encoded string stays on one line; 7f is escaped as well, though
  // JSON would allow it raw.
  EXPECT_EQ(str("line\nbreak \"quoted\" \x7f"), "\"line\\nbreak \\\"quoted\\\" \\u007f\"");
  // Broken UTF-8 from a file name or the system becomes U+FFFD; good UTF-8 stays.
  EXPECT_EQ(str("a\xFF"
                "b\xE4\xB8"),
            "\"a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD\"");
  EXPECT_EQ(str("Ελληνικά"), "\"Ελληνικά\"");
  // 9007199254740991 is 2^53 - 1, the end of the range in which a double holds each integer
  // exactly. JSON has no spelling for infinity or NaN, so they are written as null.
  const std::pair<double, std::string> numbers[] = {
      {3, "3"},
      {-42, "-42"},
      {0.1, "0.1"},
      {1e21, "1e+21"},
      {9007199254740991.0, "9007199254740991"},
      {std::numeric_limits<double>::infinity(), "null"},
      {std::numeric_limits<double>::quiet_NaN(), "null"}};
  for (const auto& [d, text] : numbers) {
    EXPECT_EQ(num(d), text);
    // What was written must read back as the very same double. null is left out because it parses
    // to a value without a number, and std::get would throw.
    if (text != "null") {
      EXPECT_EQ(std::get<double>(parse(text)->v), d);
    }
  }
}

}  // namespace
}  // namespace engine::json
