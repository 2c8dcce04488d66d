#include "engine/image/photo_kind.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t le32(const uint8_t* p) {
  return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}
uint32_t le24(const uint8_t* p) { return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]; }

uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }

}  // namespace

PhotoKind photoKind(const uint8_t* b, size_t n) {
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return PhotoKind::Jpeg;
  if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return PhotoKind::Png;
  if (n >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WEBP", 4) == 0)
    return PhotoKind::Webp;
  if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
    return PhotoKind::Gif;
  if (n >= 2 && b[0] == 'B' && b[1] == 'M') return PhotoKind::Bmp;
  if (n >= 12 && std::memcmp(b + 4, "ftyp", 4) == 0) return PhotoKind::Heif;  // also AVIF, MP4
  return PhotoKind::Unknown;
}

// The size the header of a kind that is decoded whole claims, before it is decoded.
bool headerSize(PhotoKind kind, const uint8_t* b, size_t n, long long& w, long long& h) {
  switch (kind) {
    case PhotoKind::Png:
      if (n < 24) return false;
      w = be32(b + 16), h = be32(b + 20);
      return true;
    case PhotoKind::Gif:
      if (n < 10) return false;
      w = b[6] | (b[7] << 8), h = b[8] | (b[9] << 8);
      return true;
    case PhotoKind::Bmp:
      if (n < 26) return false;
      w = static_cast<int32_t>(le32(b + 18));
      h = static_cast<int32_t>(le32(b + 22));
      if (h < 0) h = -h;
      return true;
    case PhotoKind::Webp:
      if (n >= 30 && std::memcmp(b + 12, "VP8X", 4) == 0) {
        w = le24(b + 24) + 1, h = le24(b + 27) + 1;
        return true;
      }
      if (n >= 30 && std::memcmp(b + 12, "VP8 ", 4) == 0) {
        w = (b[26] | (b[27] << 8)) & 0x3FFF, h = (b[28] | (b[29] << 8)) & 0x3FFF;
        return true;
      }
      if (n >= 25 && std::memcmp(b + 12, "VP8L", 4) == 0) {
        const uint32_t bits = le32(b + 21);
        w = (bits & 0x3FFF) + 1, h = ((bits >> 14) & 0x3FFF) + 1;
        return true;
      }
      return false;
    default:
      return false;
  }
}

// The grown-up reads these words in the parents' area.
bool shapeFits(long long w, long long h, const PhotoLimits& limits, std::string* why) {
  auto refuse = [why](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (w <= 0 || h <= 0) return refuse("This picture is damaged.");
  if (w * h > limits.mostPixels) return refuse("This picture is too big.");
  if (std::min(w, h) < limits.shortestSide)
    return refuse("This picture is too small for a puzzle.");
  if (static_cast<double>(std::max(w, h)) / static_cast<double>(std::min(w, h)) >
      limits.longestRatio)
    return refuse("This picture is too long and narrow for a puzzle.");
  return true;
}

int exifOrientation(const uint8_t* t, size_t n) {
  if (n < 8) return 1;
  const bool little = t[0] == 'I' && t[1] == 'I';
  if (!little && !(t[0] == 'M' && t[1] == 'M')) return 1;
  auto u16 = [&](size_t o) -> uint32_t {
    return little ? (t[o] | (t[o + 1] << 8)) : ((t[o] << 8) | t[o + 1]);
  };
  auto u32 = [&](size_t o) -> uint32_t { return little ? le32(t + o) : be32(t + o); };
  if (u16(2) != 42) return 1;
  const size_t ifd = u32(4);
  if (ifd > n || n - ifd < 2) return 1;
  const size_t count = u16(ifd);
  for (size_t i = 0; i < count; ++i) {
    const size_t e = ifd + 2 + i * 12;
    if (e > n || n - e < 12) break;
    if (u16(e) == 0x0112 && u16(e + 2) == 3) {
      const uint32_t v = u16(e + 8);
      return v >= 1 && v <= 8 ? static_cast<int>(v) : 1;
    }
  }
  return 1;
}

namespace {

// A window onto a file read a piece at a time: only the piece asked for last is held,
// and a pointer get() gave lasts until the next call.
class Window {
 public:
  Window(size_t size, const ReadBytes& read) : size_(size), read_(read) {}
  size_t size() const { return size_; }
  // The n bytes from `at`, or null when they run past the file's end.
  const uint8_t* get(size_t at, size_t n) {
    if (at > size_ || n > size_ - at || n > kLookWindow) return nullptr;
    if (held_.empty() || at < start_ || at + n > start_ + held_.size()) {
      held_.resize(std::max<size_t>(1, std::min(kLookWindow, size_ - at)));
      if (at < size_) read_(at, held_.data(), std::min(held_.size(), size_ - at));
      start_ = at;
    }
    return held_.data() + (at - start_);
  }

 private:
  size_t size_;
  const ReadBytes& read_;
  std::vector<uint8_t> held_;
  size_t start_ = 0;
};

// A JPEG is whole when its end marker follows the scan: the segments before the scan are
// stepped over by their lengths (a camera's thumbnail in APP1 has an end marker of its
// own), and within a scan a marker's 0xFF is never followed by 0xD9.
bool lookOverJpeg(Window& w, PhotoFile& file) {
  const size_t n = w.size();
  size_t at = 2;
  bool framed = false;
  for (;;) {
    for (const uint8_t* p; (p = w.get(at, 2)) && p[0] == 0xFF && p[1] == 0xFF;) ++at;  // fill
    const uint8_t* head = w.get(at, 4);
    if (!head || head[0] != 0xFF) return false;
    const uint8_t marker = head[1];
    const size_t length = be16(head + 2);
    if (length < 2 || n - at - 2 < length) return false;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC &&
        length >= 7) {
      const uint8_t* data = w.get(at + 4, 5);
      file.height = be16(data + 1);
      file.width = be16(data + 3);
      framed = true;
    } else if (marker == 0xE1 && length > 8) {
      const uint8_t* data = w.get(at + 4, length - 2);
      if (data && std::memcmp(data, "Exif\0\0", 6) == 0)
        file.orientation = exifOrientation(data + 6, length - 8);
    } else if (marker == 0xDA) {
      at += 2 + length;
      break;
    }
    at += 2 + length;
  }
  if (!framed) return false;
  // Windows overlap by a byte, so that an end marker across two is found.
  while (at + 1 < n) {
    const size_t take = std::min(kLookWindow, n - at);
    const uint8_t* p = w.get(at, take);
    for (size_t i = 0; i + 1 < take; ++i)
      if (p[i] == 0xFF && p[i + 1] == 0xD9) return true;
    at += take - 1;
  }
  return false;
}

// A PNG is whole when its chunks, stepped over by their lengths, reach IEND.
bool pngWhole(Window& w) {
  const size_t n = w.size();
  size_t at = 8;
  while (at + 12 <= n) {
    const uint8_t* chunk = w.get(at, 8);
    const size_t length = be32(chunk);
    if (std::memcmp(chunk + 4, "IEND", 4) == 0) return true;
    if (length > n - at - 12) return false;
    at += 12 + length;
  }
  return false;
}

// The others say how long they are (a BMP and a WebP) or end with a trailer (a GIF).
bool whole(PhotoKind kind, Window& w) {
  const size_t n = w.size();
  switch (kind) {
    case PhotoKind::Png:
      return pngWhole(w);
    case PhotoKind::Gif:
      return w.get(n - 1, 1)[0] == 0x3B;
    case PhotoKind::Bmp:
      return n >= 6 && le32(w.get(2, 4)) <= n;
    case PhotoKind::Webp:
      return le32(w.get(4, 4)) + 8ull <= n;
    default:
      return false;
  }
}

}  // namespace

std::optional<PhotoFile> lookOver(size_t n, const ReadBytes& read, const PhotoLimits& limits,
                                  std::string* why) {
  auto refuse = [why](const char* text) -> std::optional<PhotoFile> {
    if (why) *why = text;
    return std::nullopt;
  };
  Window w(n, read);
  // Every header this reads lies in a file's first 64 bytes.
  const size_t headSize = std::min<size_t>(n, 64);
  const uint8_t* head = w.get(0, headSize);
  PhotoFile file;
  file.kind = photoKind(head, headSize);
  if (file.kind == PhotoKind::Unknown) return refuse("This file is not a picture.");
  if (file.kind == PhotoKind::Heif)
    return refuse("Tilly cannot read this kind of picture. Use JPEG or PNG.");
  const bool sound =
      file.kind == PhotoKind::Jpeg
          ? lookOverJpeg(w, file)
          : headerSize(file.kind, head, headSize, file.width, file.height) && whole(file.kind, w);
  if (!sound) return refuse("This picture is damaged.");
  if (!shapeFits(file.width, file.height, limits, why)) return std::nullopt;
  if (file.orientation >= 5) std::swap(file.width, file.height);
  return file;
}

std::optional<PhotoFile> lookOver(const uint8_t* b, size_t n, const PhotoLimits& limits,
                                  std::string* why) {
  return lookOver(
      n, [b](size_t at, uint8_t* out, size_t count) { std::memcpy(out, b + at, count); }, limits,
      why);
}

}  // namespace engine
