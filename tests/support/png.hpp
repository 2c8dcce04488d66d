// Writes RGBA pixels as a PNG file, for looking at headless frames: stored (uncompressed)
// deflate blocks, so it needs no library. Test support only.
#pragma once
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace tilly::testing {

namespace png_detail {

// Returns the running register without the final inversion, which chunk() applies, so a result
// passed back in as `c` carries the checksum on over more bytes.
inline uint32_t crc(const uint8_t* data, size_t n, uint32_t c = 0xFFFFFFFFu) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t v = i;
      for (int k = 0; k < 8; ++k) v = (v & 1) ? 0xEDB88320u ^ (v >> 1) : v >> 1;
      t[i] = v;
    }
    return t;
  }();
  for (size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c;
}

// Most significant byte first, as PNG fields and the Adler-32 trailer need; the stored-block
// lengths in writePng() go the other way round.
inline void be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts `data` alone, while the CRC covers the four type letters too: an empty IEND
// has length 0 but still a CRC over its name.
inline void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  be32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  be32(out, crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

}  // namespace png_detail

inline bool writePng(const std::string& path, const engine::Pixels& px) {
  using namespace png_detail;
  // The row copies below rely on this exact size to stay inside `rgba`.
  if (px.width <= 0 || px.height <= 0 ||
      px.rgba.size() != static_cast<size_t>(px.width) * px.height * 4)
    return false;
  std::vector<uint8_t> raw;
  const size_t row = static_cast<size_t>(px.width) * 4;
  for (int y = 0; y < px.height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), px.rgba.begin() + static_cast<long>(y * row),
               px.rgba.begin() + static_cast<long>((y + 1) * row));
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  // Adler-32 runs over the unpacked bytes, filter bytes included, but not over the block headers.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block's length has 16 bits, hence the split: 100 by 200 pixels make 200 * 401 = 80200
  // bytes, so blocks of 65535 and 14665, and only the last carries the final flag 1.
  for (size_t off = 0; off < raw.size(); off += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - off);
    z.push_back(off + n >= raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The length again with its bits inverted, which a decoder checks: 14665 (0x3949) is written
    // 49 39 B6 C6.
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(off),
             raw.begin() + static_cast<long>(off + n));
  }
  be32(z, (b << 16) | a);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  be32(ihdr, static_cast<uint32_t>(px.width));
  be32(ihdr, static_cast<uint32_t>(px.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

}  // namespace tilly::testing
