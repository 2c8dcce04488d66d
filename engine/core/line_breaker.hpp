// Lines of a text for a given width: where a line may break and which breaks to take.
// Pure: the width of a stretch of letters comes from the caller (who knows the fonts), and
// so do the word starts inside Thai, which is written without spaces and needs a
// dictionary to find its words.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

// Letters [from, to) of the text; `to` leaves out the spaces the line ends with.
struct LineSpan {
  size_t from = 0, to = 0;
  friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

// The width, in pixels, of letters [from, to).
using WidthOf = std::function<int(size_t from, size_t to)>;

// Whether a line may begin at each letter (k = 0 .. size): after spaces; between any two
// letters of Chinese, Japanese and Korean; inside Thai only at `thaiWordStarts`; never
// before a mark that sits on the letter before it or before closing punctuation.
std::vector<bool> breakPlaces(std::span<const uint32_t> text,
                              std::span<const size_t> thaiWordStarts);

// The lines, greedily filled: each takes the furthest break that still fits `wrapWidth`
// (0 or less: no wrapping, only the text's own line breaks). A word wider than a line is
// cut between letters. An empty paragraph is an empty line.
std::vector<LineSpan> breakLines(std::span<const uint32_t> text, int wrapWidth,
                                 const WidthOf& width, std::span<const size_t> thaiWordStarts = {});

// Thai letters (U+0E00 to U+0E7F): the script whose words a dictionary must find.
constexpr bool isThai(uint32_t cp) { return cp >= 0x0E00 && cp <= 0x0E7F; }

}  // namespace engine
