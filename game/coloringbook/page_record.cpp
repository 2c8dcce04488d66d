/*
 * Turns a page's marks into a flat record and back. Writing lays each mark down field by field at
 * a fixed size, then wraps the bytes in a header and a hash; because the wrapping takes bytes
 * already gathered, a page can grow without its earlier marks being encoded again. Reading works
 * out from the header's mark size and count whether the record is whole, checks the hash only
 * then, and otherwise salvages the sound marks at the front.
 */
#include "game/coloringbook/page_record.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/coloringbook/record_bytes.hpp"

namespace tilly::colouring {

namespace {

using record_bytes::fnv1a;
using record_bytes::get;
using record_bytes::put;

// put and get copy a value's bytes in the machine's own order, so a big-endian machine would write
// different records.
static_assert(std::endian::native == std::endian::little,
              "page records are little-endian, as every machine the game runs on");

// magic, version, bytes a mark, number of marks; then the marks; then the hash of all
// that comes before it.
constexpr char kMagic[8] = {'T', 'i', 'l', 'l', 'y', 'P', 'g', '\n'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeader = 8 + 4 + 4 + 8;
constexpr uint32_t kMarkBytes = 5 * 4 + 4 + 1;  // five floats, a colour, the kind
constexpr size_t kHash = 8;

// A mark no painting makes (not a number, far off the screen, no width) is damage.
bool sound(const engine::StrokeMark& m) {
  constexpr float kFar = 1e5f;
  for (float v : {m.x, m.y, m.dx, m.dy})
    if (!std::isfinite(v) || std::fabs(v) > kFar) return false;
  return std::isfinite(m.width) && m.width > 0 && m.width <= kFar;
}

// The offsets mirror the order in which appendMarkBytes writes, so the two change together. The
// caller must have 25 readable bytes at `at`; only the lowest bit of the last one counts.
engine::StrokeMark markAt(const char* at) {
  engine::StrokeMark m{};
  m.x = get<float>(at);
  m.y = get<float>(at + 4);
  m.dx = get<float>(at + 8);
  m.dy = get<float>(at + 12);
  m.width = get<float>(at + 16);
  m.colour = {static_cast<uint8_t>(at[20]), static_cast<uint8_t>(at[21]),
              static_cast<uint8_t>(at[22]), static_cast<uint8_t>(at[23])};
  m.segment = (at[24] & 1) != 0;
  return m;
}

}  // namespace

void appendMarkBytes(std::string& bytes, const engine::StrokeMark* marks, size_t count) {
  // Grown by doubling: a page kept stroke by stroke appends a few hundred marks at a time.
  const size_t need = bytes.size() + count * kMarkBytes;
  if (need > bytes.capacity()) bytes.reserve(std::max(need, 2 * bytes.capacity()));
  for (const auto* m = marks; m != marks + count; ++m) {
    for (float v : {m->x, m->y, m->dx, m->dy, m->width}) put<float>(bytes, v);
    bytes.push_back(static_cast<char>(m->colour.r));
    bytes.push_back(static_cast<char>(m->colour.g));
    bytes.push_back(static_cast<char>(m->colour.b));
    bytes.push_back(static_cast<char>(m->colour.a));
    bytes.push_back(static_cast<char>(m->segment ? 1 : 0));
  }
}

size_t markBytes(size_t count) { return count * kMarkBytes; }

std::string pageRecord(const std::string& markBytes) {
  std::string out;
  out.reserve(kHeader + markBytes.size() + kHash);
  out.append(kMagic, sizeof kMagic);
  put<uint32_t>(out, kVersion);
  put<uint32_t>(out, kMarkBytes);
  // The count comes from the length, so markBytes must hold whole marks: decodePage looks for the
  // hash right after the last counted one.
  put<uint64_t>(out, markBytes.size() / kMarkBytes);
  out.append(markBytes);
  put<uint64_t>(out, fnv1a(out.data(), out.size()));
  return out;
}

std::string encodePage(const std::vector<engine::StrokeMark>& marks) {
  std::string bytes;
  appendMarkBytes(bytes, marks.data(), marks.size());
  return pageRecord(bytes);
}

ReadPage decodePage(const std::string& record) {
  ReadPage page;
  const char* data = record.data();
  if (record.size() < kHeader || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
    page.problem = "is not a page record; the page opens blank";
    return page;
  }
  const auto version = get<uint32_t>(data + 8);
  const auto markBytes = get<uint32_t>(data + 12);
  const auto count = get<uint64_t>(data + 16);
  // Marks larger than 25 bytes are let through, as the loop below steps by the record's own size
  // and reads the first 25 of each. The lower bound also keeps zero out of the division.
  if (version == 0 || markBytes < kMarkBytes || markBytes > 4096) {
    page.problem = "is damaged; the page opens blank";
    return page;
  }
  // Dividing first keeps count * markBytes from overflowing, as it is multiplied only once count
  // fits in room. Three marks make 24 + 75 + 8 = 107 bytes; cut to 90, room is 66 / 25 = 2, so the
  // record is not whole and at most two marks are read.
  const size_t room = (record.size() - kHeader) / markBytes;
  const bool whole = count <= room && record.size() >= kHeader + count * markBytes + kHash;
  if (whole) {
    const size_t end = kHeader + count * markBytes;
    if (get<uint64_t>(data + end) != fnv1a(data, end)) {
      page.problem = "is damaged; the page opens blank";
      return page;
    }
  }
  size_t take = whole ? count : std::min<uint64_t>(count, room);
  const bool tooMany = take > kMostKeptMarks;
  if (tooMany) take = kMostKeptMarks;

  page.marks.reserve(take);
  for (size_t i = 0; i < take; ++i) {
    const auto m = markAt(data + kHeader + i * markBytes);
    if (!sound(m)) {
      // A whole record that passed its hash holds no damage; one cut short may end in it.
      if (whole) page.marks.clear();
      break;
    }
    page.marks.push_back(m);
  }

  const auto n = [](size_t v) { return std::to_string(v); };
  // In a whole record, fewer marks than take means the loop met an unsound one and cleared them
  // all.
  if (whole && page.marks.size() < take) {
    page.problem = "holds marks no painting makes; the page opens blank";
  } else if (!whole) {
    page.problem =
        "is cut short; " + n(page.marks.size()) + " of its " + n(count) + " marks are shown";
  } else if (tooMany) {
    page.problem = "holds more marks than a page keeps; the first " + n(take) + " are shown";
  }
  if (version > kVersion)
    page.problem += std::string(page.problem.empty() ? "" : "; ") +
                    "was kept by a newer version of the game and is shown as this one reads it";
  return page;
}

}  // namespace tilly::colouring
