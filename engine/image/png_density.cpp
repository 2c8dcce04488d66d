/*
 * Walks a PNG's chunks to read, replace or add the one that states its print density. A chunk is a
 * big-endian length, four letters, the data and a CRC, so it takes 12 bytes more than its data.
 * Both public functions go through hasHeader and then findDensity; setPngDensity edits the vector
 * in place.
 */
#include "engine/image/png_density.hpp"

#include <array>
#include <cstring>

namespace engine {
namespace {

// The signature, then IHDR's length and type, 13 data bytes and CRC: 33 bytes in all.
constexpr size_t kSignature = 8, kHeaderEnd = kSignature + 8 + 13 + 4;

uint32_t crc32(const uint8_t* data, size_t n) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}
uint32_t get32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool hasHeader(const std::vector<uint8_t>& png) {
  return png.size() >= kHeaderEnd && std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8) == 0 &&
         std::memcmp(png.data() + 12, "IHDR", 4) == 0 && get32(png.data() + 8) == 13;
}

// Where the pHYs chunk starts, or 0.
size_t findDensity(const std::vector<uint8_t>& png) {
  // 0 can mean "none" because no chunk starts before byte 8.
  for (size_t at = kSignature; at + 12 <= png.size();) {
    const size_t length = get32(png.data() + at);
    if (std::memcmp(png.data() + at + 4, "pHYs", 4) == 0) return length == 9 ? at : 0;
    if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0 || length > png.size() - at - 12)
      return 0;  // pHYs comes before the image data
    at += 12 + length;
  }
  return 0;
}

}  // namespace

bool setPngDensity(std::vector<uint8_t>& png, uint32_t pixelsPerMetre) {
  if (!hasHeader(png)) return false;
  // 12 bytes of framing and 9 of data make 21. IHDR comes first, so the old chunk lies at or after
  // kHeaderEnd and erasing it leaves the insertion point right.
  if (const size_t old = findDensity(png))
    png.erase(png.begin() + static_cast<long>(old), png.begin() + static_cast<long>(old + 21));
  std::vector<uint8_t> chunk;
  put32(chunk, 9);
  for (char c : {'p', 'H', 'Y', 's'}) chunk.push_back(static_cast<uint8_t>(c));
  put32(chunk, pixelsPerMetre);
  put32(chunk, pixelsPerMetre);
  chunk.push_back(1);  // the unit is the metre
  // The CRC covers the type and data but not the length, hence the 4 skipped.
  put32(chunk, crc32(chunk.data() + 4, chunk.size() - 4));
  png.insert(png.begin() + kHeaderEnd, chunk.begin(), chunk.end());
  return true;
}

std::optional<uint32_t> pngDensity(const std::vector<uint8_t>& png) {
  if (!hasHeader(png)) return std::nullopt;
  const size_t at = findDensity(png);
  if (!at || png[at + 16] != 1) return std::nullopt;
  const uint32_t x = get32(png.data() + at + 8);
  // Densities that differ across and down have no single answer, so they count as none, as does a
  // failed CRC.
  if (x != get32(png.data() + at + 12) ||
      crc32(png.data() + at + 4, 13) != get32(png.data() + at + 17))
    return std::nullopt;
  return x;
}

}  // namespace engine
