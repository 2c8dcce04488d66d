// The picture kept beside a page's record: read back as written, and anything else read as
// no picture at all, never as wrong pixels or a crash.
#include "game/coloringbook/page_picture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace tilly::colouring {
namespace {

engine::LayerPixels somePaint() {
  engine::LayerPixels p;
  p.width = 7;
  p.height = 3;
  p.placement = 99;
  p.count = 12;
  p.bytes.assign(7 * 3 * 4, 0);
  for (size_t i = 20; i < 40; ++i) p.bytes[i] = static_cast<uint8_t>(i % 3 == 0 ? 255 : i);
  return p;
}

// Rewrites a field of the header and the check hash after it, as a writer of another mind
// would: only the reader's own checks can refuse it.
std::string withField(std::string bytes, size_t at, uint32_t value) {
  std::memcpy(&bytes[at], &value, 4);
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i + 8 < bytes.size(); ++i) {
    h ^= static_cast<unsigned char>(bytes[i]);
    h *= 1099511628211ull;
  }
  std::memcpy(&bytes[bytes.size() - 8], &h, 8);
  return bytes;
}

TEST(PagePicture, ReadsBackWhatWasWritten) {
  const auto p = somePaint();
  const auto read = decodePicture(encodePicture(p, 1234));
  ASSERT_TRUE(read.pixels) << read.problem;
  EXPECT_EQ(read.record, 1234u);
  EXPECT_EQ(read.pixels->bytes, p.bytes);
  EXPECT_EQ(read.pixels->width, 7);
  EXPECT_EQ(read.pixels->count, 12u);
  EXPECT_EQ(read.pixels->placement, 99u);
}

TEST(PagePicture, AnythingElseIsNoPicture) {
  const std::string good = encodePicture(somePaint(), 1);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"another kind of file", std::string(80, 'x')},
      {"cut short", good.substr(0, good.size() - 3)},
      {"a byte changed",
       [&] {
         auto b = good;
         b[50] ^= 1;
         return b;
       }()},
      {"another version", withField(good, 8, 2)},
      {"no width", withField(good, 16, 0)},
      {"wider than any screen", withField(good, 16, 100000)},
      {"fewer pixels than its runs", withField(good, 20, 2)},
      {"more pixels than its runs", withField(good, 20, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = decodePicture(c.bytes);
    EXPECT_FALSE(read.pixels);
    EXPECT_FALSE(read.problem.empty());
  }
}

TEST(PagePicture, TheRecordsHashIsItsLastEightBytes) {
  EXPECT_EQ(recordHash("short"), 0u);
  EXPECT_EQ(recordHash(std::string("abc") + std::string("\x01\0\0\0\0\0\0\0", 8)), 1u);
}

}  // namespace
}  // namespace tilly::colouring
