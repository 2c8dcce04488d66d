// The orientation tag read from a camera's EXIF data, in either byte order, and nothing
// believed of a block that is cut short or out of range; whole files looked over before a
// browser decodes them. (Photos decoded on the desktop go through the importer's table:
// tests/game/shared/own_pictures_test.cpp.)
#include "engine/image/photo_kind.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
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

TEST(PhotoKind, TheOrientationTagIsReadInEitherByteOrderAndOnlyWhenSound) {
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

// The bytes of a JPEG as a camera lays it out: SOI, APP1 with an EXIF block holding
// `orientation` (0: none), a thumbnail's own SOI..EOI inside APP1, a frame of w x h, a
// scan with a stuffed 0xFF, EOI.
std::string jpeg(int w, int h, int orientation = 0) {
  std::string b = "\xFF\xD8";
  auto segment = [&b](uint8_t marker, const std::string& data) {
    const size_t n = data.size() + 2;
    b += '\xFF';
    b += static_cast<char>(marker);
    b += static_cast<char>(n >> 8);
    b += static_cast<char>(n & 0xFF);
    b += data;
  };
  std::string app1 = std::string("Exif\0\0", 6);
  if (orientation) {
    const auto t = tiff(true, 0x0112, static_cast<uint16_t>(orientation));
    app1.append(t.begin(), t.end());
  }
  app1 += "\xFF\xD8thumb\xFF\xD9";
  segment(0xE1, app1);
  segment(0xC0, std::string{8, char(h >> 8), char(h & 0xFF), char(w >> 8), char(w & 0xFF), 3});
  segment(0xDA, std::string("\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 10));
  b += std::string("\x12\xFF\x00\x34\x56", 5);
  return b + "\xFF\xD9";
}

std::string be32(uint32_t v) {
  return {char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

std::string png(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  b += be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5) + "crc!";
  b += be32(3) + "IDATabc" + "crc!";
  return b + be32(0) + "IEND" + "crc!";
}

TEST(PhotoKind, AWholeFileIsLookedOverBeforeABrowserDecodesIt) {
  const std::string fine = jpeg(4000, 3000), cutPng = png(800, 600);
  const struct {
    const char* what;
    std::string bytes;
    std::string word;  // "" when taken
    long long width, height;
  } cases[] = {
      {"a camera's JPEG", fine, "", 4000, 3000},
      {"turned by its tag", jpeg(4000, 3000, 6), "", 3000, 4000},
      {"mirrored only", jpeg(4000, 3000, 2), "", 4000, 3000},
      {"trailing data after the end", fine + "SEFT", "", 4000, 3000},
      {"cut in the scan", fine.substr(0, fine.size() - 4), "This picture is damaged.", 0, 0},
      {"cut before the frame", fine.substr(0, 40), "This picture is damaged.", 0, 0},
      {"a PNG", png(800, 600), "", 800, 600},
      {"a PNG cut short", cutPng.substr(0, cutPng.size() - 12), "This picture is damaged.", 0, 0},
      {"a 1x1 PNG", png(1, 1), "This picture is too small for a puzzle.", 0, 0},
      {"a panorama", jpeg(6000, 1000), "This picture is too long and narrow for a puzzle.", 0, 0},
      {"a trick file", jpeg(65000, 65000), "This picture is too big.", 0, 0},
      {"a letter", "Dear grandma, here is the photo.", "This file is not a picture.", 0, 0},
      {"an empty file", "", "This file is not a picture.", 0, 0},
      {"a phone's HEIC",
       std::string("\0\0\0\x18"
                   "ftypheic\0\0\0\0mif1heic",
                   24),
       "Tilly cannot read this kind of picture. Use JPEG or PNG.", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    const auto* b = reinterpret_cast<const uint8_t*>(c.bytes.data());
    const auto file = lookOver(b, c.bytes.size(), PhotoLimits{}, &why);
    EXPECT_EQ(file.has_value(), c.word.empty());
    EXPECT_EQ(why, c.word);
    if (file) {
      EXPECT_EQ(file->width, c.width);
      EXPECT_EQ(file->height, c.height);
    }
    // No prefix of a file is read past its end, nor taken for a whole picture.
    for (size_t n = 0; c.word.empty() && n + 4 < c.bytes.size(); n += 7) {
      EXPECT_FALSE(lookOver(b, n, PhotoLimits{}, nullptr)) << n;
    }
  }
}

// A file held elsewhere is read a window at a time, never whole: the end marker is found
// wherever it falls, across two windows too, and a large file cut short is still refused.
TEST(PhotoKind, ALargeFileIsLookedOverAWindowAtATime) {
  const std::string small = jpeg(4000, 3000);
  const size_t scan = small.find("\xFF\xDA") + 2 + 12;  // the scan's data begins here
  // The last byte of a window and the first of the next, whether windows overlap or not.
  constexpr size_t w = kLookWindow;
  for (const size_t endAt :
       {scan + 3 * (w - 1) - 1, scan + 3 * (w - 1), scan + 3 * w - 1, scan + 3 * w, scan + 10}) {
    SCOPED_TRACE(endAt);
    // Scan data padded so that the end marker's first byte lies at endAt.
    std::string big = small.substr(0, small.size() - 2);
    big += std::string(endAt - big.size(), '\x5A') + "\xFF\xD9";
    size_t largest = 0, read = 0;
    auto from = [&](const std::string& bytes) {
      return [&](size_t at, uint8_t* out, size_t n) {
        largest = std::max(largest, n);
        read += n;
        std::memcpy(out, bytes.data() + at, n);
      };
    };
    std::string why;
    EXPECT_TRUE(lookOver(big.size(), from(big), PhotoLimits{}, &why)) << why;
    EXPECT_LE(largest, kLookWindow);
    EXPECT_LT(read, 2 * big.size()) << "each byte read about once";
    const std::string cut = big.substr(0, big.size() - 1);
    EXPECT_FALSE(lookOver(cut.size(), from(cut), PhotoLimits{}, &why));
    EXPECT_EQ(why, "This picture is damaged.");
  }
}

}  // namespace
}  // namespace engine
