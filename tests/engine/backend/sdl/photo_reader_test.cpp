// The orientation tag read from a camera's EXIF data, in either byte order, and nothing
// believed of a block that is cut short or out of range. (Whole photos go through the
// importer's table: tests/game/shared/own_pictures_test.cpp.)
#include "engine/backend/sdl/photo_reader.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A TIFF header and one directory of one SHORT entry `tag` = `value`.
std::vector<uint8_t> tiff(bool little, uint16_t tag, uint16_t value, uint16_t type = 3) {
  auto u16 = [little](std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(little ? v & 0xff : v >> 8);
    b.push_back(little ? v >> 8 : v & 0xff);
  };
  std::vector<uint8_t> b = {uint8_t(little ? 'I' : 'M'), uint8_t(little ? 'I' : 'M')};
  u16(b, 42);
  for (uint8_t x : little ? std::vector<uint8_t>{8, 0, 0, 0} : std::vector<uint8_t>{0, 0, 0, 8})
    b.push_back(x);
  u16(b, 1);
  u16(b, tag);
  u16(b, type);
  for (uint8_t x : little ? std::vector<uint8_t>{1, 0, 0, 0} : std::vector<uint8_t>{0, 0, 0, 1})
    b.push_back(x);
  u16(b, value);
  u16(b, 0);
  return b;
}

TEST(PhotoReader, TheOrientationTagIsReadInEitherByteOrderAndOnlyWhenSound) {
  for (bool little : {true, false})
    for (uint16_t v = 1; v <= 8; ++v) {
      auto b = tiff(little, 0x0112, v);
      EXPECT_EQ(exifOrientation(b.data(), b.size()), v);
    }
  auto other = tiff(true, 0x0110, 6);  // the camera's model, not its orientation
  EXPECT_EQ(exifOrientation(other.data(), other.size()), 1);
  auto wrongType = tiff(true, 0x0112, 6, 4);
  EXPECT_EQ(exifOrientation(wrongType.data(), wrongType.size()), 1);
  auto outOfRange = tiff(false, 0x0112, 9);
  EXPECT_EQ(exifOrientation(outOfRange.data(), outOfRange.size()), 1);
  auto cut = tiff(true, 0x0112, 6);
  for (size_t n = 0; n < cut.size() - 2; ++n) EXPECT_EQ(exifOrientation(cut.data(), n), 1) << n;
  auto farDirectory = tiff(true, 0x0112, 6);
  farDirectory[4] = 0xff;  // the directory's offset points past the block
  EXPECT_EQ(exifOrientation(farDirectory.data(), farDirectory.size()), 1);
}

}  // namespace
}  // namespace engine
