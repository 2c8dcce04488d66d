#include "engine/core/line_breaker.hpp"

#include <algorithm>

namespace engine {
namespace {

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Scripts written without spaces whose lines may break between any two letters.
bool breaksAnywhere(uint32_t cp) {
  return (cp >= 0x3040 && cp <= 0x30FF) ||  // kana
         (cp >= 0x3400 && cp <= 0x9FFF) ||  // ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x3000 && cp <= 0x303F);
}

// Letters that never start a line: marks that sit on the letter before, and closing
// punctuation.
bool sticksToPrevious(uint32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
         (cp >= 0x0E47 && cp <= 0x0E4E) || cp == 0x3099 || cp == 0x309A || cp == 0x3001 ||
         cp == 0x3002 || cp == 0xFF01 || cp == 0xFF0C || cp == 0xFF0E || cp == 0xFF1A ||
         cp == 0xFF1B || cp == 0xFF1F || cp == 0xFF09 || cp == 0x300D || cp == 0x300F ||
         cp == '!' || cp == '?' || cp == '.' || cp == ',' || cp == ':' || cp == ';' || cp == ')';
}

// The visible end of letters [from, to): without the spaces they end with.
size_t visibleEnd(std::span<const uint32_t> text, size_t from, size_t to) {
  while (to > from && isSpace(text[to - 1])) --to;
  return to;
}

}  // namespace

std::vector<bool> breakPlaces(std::span<const uint32_t> text,
                              std::span<const size_t> thaiWordStarts) {
  std::vector<bool> may(text.size() + 1, false);
  for (size_t k = 1; k < text.size(); ++k) {
    const uint32_t before = text[k - 1], at = text[k];
    if (isSpace(at) || sticksToPrevious(at)) continue;
    // Where Thai meets another script a word ends too.
    may[k] = isSpace(before) || breaksAnywhere(before) || breaksAnywhere(at) ||
             isThai(before) != isThai(at);
  }
  for (size_t k : thaiWordStarts)
    if (k > 0 && k < text.size() && isThai(text[k]) && isThai(text[k - 1]) &&
        !sticksToPrevious(text[k]))
      may[k] = true;
  may[text.size()] = true;
  return may;
}

std::vector<LineSpan> breakLines(std::span<const uint32_t> text, int wrapWidth,
                                 const WidthOf& width, std::span<const size_t> thaiWordStarts) {
  const std::vector<bool> may = breakPlaces(text, thaiWordStarts);
  std::vector<LineSpan> lines;
  for (size_t start = 0; start <= text.size();) {
    size_t end = start;
    while (end < text.size() && text[end] != '\n') ++end;  // a paragraph
    if (wrapWidth <= 0 || start == end) {
      lines.push_back({start, visibleEnd(text, start, end)});
    } else {
      size_t lineStart = start;
      while (lineStart < end) {
        size_t best = 0;  // the furthest break that still fits
        for (size_t k = lineStart + 1; k <= end; ++k) {
          if (k < end && !may[k]) continue;
          if (width(lineStart, visibleEnd(text, lineStart, k)) > wrapWidth) break;
          best = k;
        }
        if (best == 0) {
          // A word wider than the line: cut it between letters, never before a mark.
          best = lineStart + 1;
          while (best < end &&
                 (sticksToPrevious(text[best]) || width(lineStart, best + 1) <= wrapWidth))
            ++best;
        }
        lines.push_back({lineStart, visibleEnd(text, lineStart, best)});
        lineStart = best;
        while (lineStart < end && isSpace(text[lineStart])) ++lineStart;
      }
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace engine
