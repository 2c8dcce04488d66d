// A colouring page as it is kept between visits: the strokes layer's own marks, in the
// order painted, so a page opened again replays into the very pixels it showed. Small
// (25 bytes a mark), exact (the marks' own floats) and checked (a hash at the end).
#pragma once
#include <string>
#include <vector>

#include "engine/display/paint_layer.hpp"

namespace tilly::colouring {

// More marks than a child paints in months; a record claiming more is not trusted past it.
inline constexpr size_t kMostKeptMarks = 4'000'000;

std::string encodePage(const std::vector<engine::StrokeMark>& marks);

// A record made in parts, for a page kept as it changes: the marks' bytes appended in
// order, then wrapped. encodePage(marks) == pageRecord(marks' bytes).
void appendMarkBytes(std::string& bytes, const engine::StrokeMark* marks, size_t count);
// How many bytes `count` marks take.
size_t markBytes(size_t count);
std::string pageRecord(const std::string& markBytes);

struct ReadPage {
  std::vector<engine::StrokeMark> marks;
  // Empty when the record was whole and ours; otherwise what was wrong with it and what
  // was made of it, for a line on standard error.
  std::string problem;
};

// Opens a record as well as it can: a damaged one as a blank page, one cut short with the
// whole marks before the cut, one from a newer version with the part of each mark this
// version knows.
ReadPage decodePage(const std::string& record);

}  // namespace tilly::colouring
