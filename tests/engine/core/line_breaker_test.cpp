/*
 * Checks how text is broken into lines, and where the wanted width gives way. A table of texts
 * goes through wrap(), which decodes UTF-8 to code points, lets breakLines choose spans of them
 * and encodes each span again for comparison. Widths and Thai word starts both count code points,
 * not bytes.
 */
#include "engine/core/line_breaker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utf8.hpp"

namespace engine {
namespace {

// Every letter one pixel wide, so that a width counts letters.
std::vector<std::string> wrap(const std::string& text, int width,
                              std::vector<size_t> thaiWordStarts = {}) {
  const std::vector<uint32_t> cps = utf8::decode(text);
  std::vector<std::string> out;
  for (LineSpan line : breakLines(
           cps, width, [](size_t from, size_t to) { return static_cast<int>(to - from); },
           thaiWordStarts)) {
    std::string s;
    // A span is half-open and indexes the decoded code points, so its length is what the measuring
    // function returned for it.
    for (size_t i = line.from; i < line.to; ++i) utf8::append(s, cps[i]);
    out.push_back(s);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(LineBreaker, FillsEachLineWithTheWordsThatFit) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    std::vector<size_t> thaiWordStarts;
    Lines lines;
  };
  // A mark or closing punctuation can push a line past its width. The Thai text cut at width 11
  // gives a first line of 12, because index 11 is a vowel mark that must stay on its letter.
  const Case cases[] = {
      {"at spaces", "one two three", 7, {}, {"one two", "three"}},
      {"spaces end no line and start none", "ab   cd ", 2, {}, {"ab", "cd"}},
      {"a word wider than the line is cut",
       "Supercalifragilistic",
       8,
       {},
       {"Supercal", "ifragili", "stic"}},
      {"no width: only the text's own breaks", "a b\n\nc d", 0, {}, {"a b", "", "c d"}},
      {"own breaks within a width", "ab\ncd ef", 5, {}, {"ab", "cd ef"}},
      {"nothing", "", 5, {}, {""}},
      {"Chinese between any letters, no line starting with punctuation",
       "请支持我们按评分！谢谢！",
       4,
       {},
       {"请支持我", "们按评", "分！谢", "谢！"}},
      {"Thai between its words", "กรุณาสนับสนุนเรา", 10, {5, 13}, {"กรุณา", "สนับสนุน", "เรา"}},
      {"Thai without its words is cut, a mark kept on its letter",
       "กรุณาสนับสนุนเรา",
       11,
       {},
       {"กรุณาสนับสนุ", "นเรา"}},
      {"Thai after a space, its punctuation kept", "OK ขอบคุณ!", 6, {}, {"OK", "ขอบคุณ!"}},
      {"a word start on a mark is no break", "กรุณา", 3, {2}, {"กรุ", "ณา"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrap(c.text, c.width, c.thaiWordStarts), c.lines);
  }
}

}  // namespace
}  // namespace engine
