// The kept page's record: exact both ways, and a damaged, short, newer or huge one opens
// as well as it can, saying what was wrong.
#include "game/coloringbook/page_record.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace tilly::testing {
namespace {

using colouring::decodePage;
using colouring::encodePage;
using engine::StrokeMark;

// Makes marks that depend only on their index, so someMarks(4) equals the first four of
// someMarks(10), and a record cut short can be compared with a shorter list. Odd marks are
// segments, even ones dots with no extent. The remainder by 1000 keeps coordinates on a small
// scale even for a million marks; widths run from 2 to 42.
std::vector<StrokeMark> someMarks(size_t n) {
  std::vector<StrokeMark> out;
  for (size_t i = 0; i < n; ++i) {
    const auto f = static_cast<float>(i % 1000);
    out.push_back({f * 0.37f + 0.1f,
                   320 - f * 0.11f,
                   i % 2 ? 3.5f : 0,
                   i % 2 ? -1.25f : 0,
                   2.0f + static_cast<float>(i % 21) * 2,
                   {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7), 200, 255},
                   i % 2 == 1});
  }
  return out;
}

bool same(const std::vector<StrokeMark>& a, const std::vector<StrokeMark>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto &x = a[i], &y = b[i];
    // One comparison covers x, y, dx, dy and width, which must therefore lie next to each other in
    // StrokeMark in this order. Comparing bytes is stricter than ==: it tells 0 from -0.
    if (std::memcmp(&x.x, &y.x, sizeof(float) * 5) != 0 || !(x.colour == y.colour) ||
        x.segment != y.segment)
      return false;
  }
  return true;
}

TEST(PageRecord, MarksComeBackBitForBit) {
  for (size_t n : {size_t{0}, size_t{1}, size_t{1000}}) {
    const auto marks = someMarks(n);
    const auto page = decodePage(encodePage(marks));
    EXPECT_TRUE(page.problem.empty()) << page.problem;
    EXPECT_TRUE(same(page.marks, marks)) << n;
  }
}

// Header: 8 magic, 4 version, 4 bytes a mark, 8 count; then 25 bytes a mark; then 8 hash.
constexpr size_t kHeader = 24, kMark = 25;

struct BadCase {
  const char* name;
  // A function rather than a finished string, so each record is built when its case runs.
  std::string (*make)();
  size_t marksShown;
  const char* said;  // a word of what is said about it
};

const BadCase kBad[] = {
    {"empty", [] { return std::string(); }, 0, "not a page"},
    {"someone_elses_file", [] { return std::string("\x89PNG\r\n\x1a\n and more of a picture"); }, 0,
     "not a page"},
    {"a_byte_flipped",
     [] {
       auto r = encodePage(someMarks(10));
       // Byte 24 + 75 + 2 = 101 lies in the fourth mark. The length still fits, so only the hash
       // can tell, and then no mark is shown, not even the three before it.
       r[kHeader + 3 * kMark + 2] ^= 0x40;
       return r;
     },
     0, "damaged"},
    {"cut_in_the_fifth_mark",
     [] { return encodePage(someMarks(10)).substr(0, kHeader + 4 * kMark + 7); }, 4, "cut short"},
    {"cut_before_its_hash",
     [] { return encodePage(someMarks(10)).substr(0, kHeader + 10 * kMark); }, 10, "cut short"},
    {"claims_a_trillion_marks",
     [] {
       auto r = encodePage(someMarks(3));
       const uint64_t lots = 1'000'000'000'000ull;
       // Offset 16 is the count. The three marks really present must still open, so the reader has
       // to go by the bytes it has and not by the number claimed.
       std::memcpy(r.data() + 16, &lots, 8);
       return r;
     },
     3, "cut short"},
    {"newer_with_bigger_marks",
     [] {
       // Version 2, each mark 4 bytes longer, hash anew: read as far as this version knows.
       auto v1 = encodePage(someMarks(5));
       std::string r = v1.substr(0, kHeader);
       const uint32_t two = 2, bytes = kMark + 4;
       std::memcpy(r.data() + 8, &two, 4);
       std::memcpy(r.data() + 12, &bytes, 4);
       // Each old mark is followed by four bytes unknown to this version, 29 in all, so the reader
       // must step by the size in the header and not by its own 25.
       for (size_t i = 0; i < 5; ++i) r += v1.substr(kHeader + i * kMark, kMark) + "new!";
       uint64_t h = 1469598103934665603ull;
       // Covers the patched header and the longer marks, so the hash fits what is stored. Reading
       // as unsigned char keeps bytes above 127 from being sign-extended into the hash.
       for (unsigned char c : r) h = (h ^ c) * 1099511628211ull;
       r.append(reinterpret_cast<const char*>(&h), 8);
       return r;
     },
     5, "newer"},
    {"a_mark_no_painting_makes",
     [] {
       auto marks = someMarks(6);
       // Encoded in the ordinary way, so length and hash are right and only a check of the values
       // can refuse it. The whole page is then refused, the two good marks before it included.
       marks[2].width = -1;
       return encodePage(marks);
     },
     0, "no painting"},
};

class BadRecord : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRecord, OpensAsWellAsItCanAndSaysWhy) {
  const auto& c = GetParam();
  const auto page = decodePage(c.make());
  EXPECT_EQ(page.marks.size(), c.marksShown);
  EXPECT_NE(page.problem.find(c.said), std::string::npos) << page.problem;
  if (c.marksShown > 0) {
    EXPECT_TRUE(same(page.marks, someMarks(c.marksShown)));
  }
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(PageRecord, BadRecord, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// The record is 24 + 25,000,000 + 8 bytes long, so a limit on size or count set too low would show
// here.
TEST(PageRecord, AMillionMarksOpenWhole) {
  const auto marks = someMarks(1'000'000);
  const auto page = decodePage(encodePage(marks));
  EXPECT_TRUE(page.problem.empty()) << page.problem;
  EXPECT_TRUE(same(page.marks, marks));
}

}  // namespace
}  // namespace tilly::testing
