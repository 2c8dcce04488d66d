/*
 * Packs a layer's pixels into a self-checking string of bytes and unpacks them again. Packing
 * writes a fixed header, then run lengths with their pixels, then a hash over all of it; unpacking
 * checks magic, hash, version and size in that order before it expands a single run. Both sides
 * share the header's offsets, so a field added or moved in one must change in the other. A failed
 * read leaves the pixels unset and gives the reason in problem.
 */
#include "game/coloringbook/page_picture.hpp"

#include <cstring>

#include "game/coloringbook/record_bytes.hpp"

namespace tilly::colouring {

namespace {

using record_bytes::fnv1a;
using record_bytes::get;
using record_bytes::put;

// magic, version, byte order, width, height, placement, marks, the record's hash; then
// the runs; then the hash of all that comes before it.
constexpr char kMagic[8] = {'T', 'i', 'l', 'l', 'y', 'P', 'c', '\n'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeader = 8 + 4 * 4 + 8 * 3;
constexpr size_t kHash = 8;
// No screen the game runs on is larger (16K across).
constexpr uint32_t kLargestSide = 16384;

// Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
// 0x02, and a run under 128 takes one byte.
void putLength(std::string& out, uint64_t n) {
  while (n >= 0x80) {
    out.push_back(static_cast<char>((n & 0x7f) | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<char>(n));
}

// False past the end or on a length of more than 35 bits.
bool getLength(const char*& at, const char* end, uint64_t& n) {
  n = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (at == end) return false;
    const auto b = static_cast<unsigned char>(*at++);
    n |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return true;
  }
  return false;
}

}  // namespace

// Reads the last eight bytes as they stand without working the hash out again, so it does not show
// that the record is whole.
uint64_t recordHash(const std::string& record) {
  return record.size() < kHash ? 0 : get<uint64_t>(record.data() + record.size() - kHash);
}

std::string encodePicture(const engine::LayerPixels& pixels, uint64_t record) {
  std::string out;
  out.append(kMagic, sizeof kMagic);
  put<uint32_t>(out, kVersion);
  put<uint32_t>(out, static_cast<uint32_t>(pixels.order));
  put<uint32_t>(out, static_cast<uint32_t>(pixels.width));
  put<uint32_t>(out, static_cast<uint32_t>(pixels.height));
  put<uint64_t>(out, pixels.placement);
  put<uint64_t>(out, pixels.count);
  put<uint64_t>(out, record);
  // Runs of equal pixels: a length, then the pixel's four bytes.
  const size_t n = pixels.bytes.size() / 4;
  const char* px = reinterpret_cast<const char*>(pixels.bytes.data());
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && std::memcmp(px + j * 4, px + i * 4, 4) == 0) ++j;
    putLength(out, j - i);
    out.append(px + i * 4, 4);
    i = j;
  }
  put<uint64_t>(out, fnv1a(out.data(), out.size()));
  return out;
}

ReadPicture decodePicture(const std::string& bytes) {
  ReadPicture read;
  const char* data = bytes.data();
  if (bytes.size() < kHeader + kHash || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
    read.problem = "is not a picture of a page";
    return read;
  }
  const size_t end = bytes.size() - kHash;
  // Checked before any field past the magic is used, so a flipped bit reads as damage and not as
  // another version or size.
  if (get<uint64_t>(data + end) != fnv1a(data, end)) {
    read.problem = "is damaged";
    return read;
  }
  const auto version = get<uint32_t>(data + 8);
  const auto order = get<uint32_t>(data + 12);
  const auto width = get<uint32_t>(data + 16), height = get<uint32_t>(data + 20);
  if (version != kVersion) {
    read.problem = "was made by another version of the game";
    return read;
  }
  // Bounds the buffer before it is allocated: 16384 x 16384 pixels of four bytes come to 1 GiB.
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
    read.problem = "is damaged";
    return read;
  }
  engine::LayerPixels p;
  p.order = static_cast<engine::LayerPixels::Order>(order);
  p.width = static_cast<int>(width);
  p.height = static_cast<int>(height);
  p.placement = get<uint64_t>(data + 24);
  p.count = get<uint64_t>(data + 32);
  read.record = get<uint64_t>(data + 40);
  const size_t pixelsWanted = static_cast<size_t>(width) * height;
  p.bytes.resize(pixelsWanted * 4);
  uint8_t* to = p.bytes.data();
  size_t done = 0;
  const char* at = data + kHeader;
  while (at < data + end) {
    uint64_t run = 0;
    // A run longer than what is left would write past the buffer; done never exceeds pixelsWanted,
    // so the subtraction cannot wrap. encodePicture writes no run of zero.
    if (!getLength(at, data + end, run) || run == 0 || run > pixelsWanted - done ||
        data + end - at < 4) {
      read.problem = "is damaged";
      return read;
    }
    uint32_t pixel;
    std::memcpy(&pixel, at, 4);
    at += 4;
    for (uint64_t k = 0; k < run; ++k, to += 4) std::memcpy(to, &pixel, 4);
    done += run;
  }
  // Runs that stop short would leave the rest of the buffer at zero.
  if (done != pixelsWanted) {
    read.problem = "is damaged";
    return read;
  }
  read.pixels = std::move(p);
  return read;
}

}  // namespace tilly::colouring
