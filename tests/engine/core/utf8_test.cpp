/*
 * Checks UTF-8 decoding and encoding at the edges of what is valid. Good code points must survive
 * both ways, alone and between letters; broken input must give replacements without losing the
 * text around it.
 */
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Points = std::vector<uint32_t>;

// The first and last code point of each length, either side of the surrogates, and the last.
TEST(Utf8, BoundaryCodePointsDecodeAndEncodeAsTheirBytes) {
  struct Case {
    uint32_t cp;
    std::string bytes;
  };
  // U+0000 is built with a count because a plain literal would end at the zero byte and give an
  // empty string.
  const Case cases[] = {
      {0x0000, std::string(1, '\0')}, {0x007F, "\x7F"},
      {0x0080, "\xC2\x80"},           {0x07FF, "\xDF\xBF"},
      {0x0800, "\xE0\xA0\x80"},       {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},       {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},  {0x1F388, "\xF0\x9F\x8E\x88"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cp);
    EXPECT_EQ(utf8::decode(c.bytes), Points{c.cp});
    // The letters show that decoding takes exactly the bytes of the sequence, neither one short
    // nor one into its neighbour.
    EXPECT_EQ(utf8::decode("a" + c.bytes + "b"), (Points{'a', c.cp, 'b'}));
    std::string out;
    utf8::append(out, c.cp);
    EXPECT_EQ(out, c.bytes);
  }
}

// Every broken byte becomes one U+FFFD and decoding goes on after it.
TEST(Utf8, BrokenSequencesGiveOneReplacementAByte) {
  constexpr uint32_t R = 0xFFFD;
  struct Case {
    const char* name;
    std::string bytes;
    Points cps;
  };
  // The surrogate bytes would decode to U+D800, and F4 90 80 80 to U+110000, one past the last
  // code point. The letter z cannot be read as part of the hex escape before it, as a to f would
  // be.
  const Case cases[] = {
      {"overlong U+0000 in two", "\xC0\x80", {R, R}},
      {"overlong U+007F in two", "\xC1\xBF", {R, R}},
      {"overlong U+0000 in three", "\xE0\x80\x80", {R, R, R}},
      {"overlong U+07FF in three", "\xE0\x9F\xBF", {R, R, R}},
      {"overlong U+0000 in four", "\xF0\x80\x80\x80", {R, R, R, R}},
      {"overlong U+FFFF in four", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"lead byte F5", "\xF5\x80\x80\x80", {R, R, R, R}},
      {"lone continuation", "\x80z", {R, 'z'}},
      {"cut short by a letter", "\xE2\x82z", {R, R, 'z'}},
      {"cut short by the end", "z\xF0\x9F\x8E", {'z', R, R, R}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8::decode(c.bytes), c.cps);
  }
}

}  // namespace
}  // namespace engine
