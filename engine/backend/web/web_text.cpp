/*
 * Decodes a UTF-8 text into letters, lets the core's breaker choose the spans by letter index, and
 * encodes each span back to UTF-8, joined by '\n'. The page measures strings, not letter ranges,
 * so every width the breaker asks for encodes its span anew.
 */
#include "engine/backend/web/web_text.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/backend/web/page_bridge.hpp"
#include "engine/core/line_breaker.hpp"
#include "engine/core/utf8.hpp"

namespace engine::web {
namespace {

std::string encoded(const std::vector<uint32_t>& letters, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) utf8::append(out, letters[i]);
  return out;
}

// Where words begin inside the text's Thai, as letter indices; empty without Thai.
std::vector<size_t> thaiWordStarts(const std::string& utf8, const std::vector<uint32_t>& letters) {
  if (std::none_of(letters.begin(), letters.end(), isThai)) return {};
  int count = 0;
  int* starts = tilly_page_word_starts(utf8.c_str(), &count);
  std::vector<size_t> out;
  // A null array counts as no words. A start at 0 is dropped because no break is needed before the
  // first letter.
  for (int i = 0; starts && i < count; ++i)
    if (starts[i] > 0) out.push_back(static_cast<size_t>(starts[i]));
  // The array is ours to free; freeing null does nothing.
  std::free(starts);
  return out;
}

}  // namespace

std::string brokenIntoLines(const std::string& utf8, float pixelSize, int wrapWidth, bool bold) {
  const std::vector<uint32_t> letters = utf8::decode(utf8);
  const auto width = [&](size_t from, size_t to) {
    return tilly_page_text_width(encoded(letters, from, to).c_str(), pixelSize, bold);
  };
  std::string out;
  const auto lines = breakLines(letters, wrapWidth, width, thaiWordStarts(utf8, letters));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += encoded(letters, lines[i].from, lines[i].to);
  }
  return out;
}

}  // namespace engine::web
