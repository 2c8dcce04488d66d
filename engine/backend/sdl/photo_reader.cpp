#include "engine/backend/sdl/photo_reader.hpp"

#include <jpeglib.h>
#include <setjmp.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <vector>

#include "engine/backend/sdl/surfaces.hpp"
#include "engine/image/picture_cut.hpp"

namespace engine {
namespace {

enum class Kind { Jpeg, Png, Webp, Gif, Bmp, Heif, Unknown };

Kind kindOf(const uint8_t* b, size_t n) {
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Kind::Jpeg;
  if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return Kind::Png;
  if (n >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WEBP", 4) == 0)
    return Kind::Webp;
  if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
    return Kind::Gif;
  if (n >= 2 && b[0] == 'B' && b[1] == 'M') return Kind::Bmp;
  if (n >= 12 && std::memcmp(b + 4, "ftyp", 4) == 0) return Kind::Heif;  // also AVIF, MP4
  return Kind::Unknown;
}

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t le32(const uint8_t* p) {
  return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
}
uint32_t le24(const uint8_t* p) { return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]; }

// The size the header of a kind that is decoded whole claims, before it is decoded.
bool headerSize(Kind kind, const uint8_t* b, size_t n, long long& w, long long& h) {
  switch (kind) {
    case Kind::Png:
      if (n < 24) return false;
      w = be32(b + 16), h = be32(b + 20);
      return true;
    case Kind::Gif:
      if (n < 10) return false;
      w = b[6] | (b[7] << 8), h = b[8] | (b[9] << 8);
      return true;
    case Kind::Bmp:
      if (n < 26) return false;
      w = static_cast<int32_t>(le32(b + 18));
      h = static_cast<int32_t>(le32(b + 22));
      if (h < 0) h = -h;
      return true;
    case Kind::Webp:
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

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

void jpegFail(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
// Says nothing, but counts the warnings (level -1) as libjpeg's own reporter does: a
// warning is how it tells of a file cut short.
void jpegQuiet(j_common_ptr info, int level) {
  if (level < 0) ++info->err->num_warnings;
}

int orientationOf(jpeg_decompress_struct& info) {
  for (auto* m = info.marker_list; m; m = m->next)
    if (m->marker == JPEG_APP0 + 1 && m->data_length > 6 &&
        std::memcmp(m->data, "Exif\0\0", 6) == 0)
      return exifOrientation(m->data + 6, m->data_length - 6);
  return 1;
}

// libjpeg's state lives apart from the setjmp frame, so nothing is clobbered by the jump.
std::optional<Pixels> readJpeg(const std::vector<uint8_t>& bytes, int longest, int& orientation,
                               const PhotoLimits& limits, std::string* why) {
  auto info = std::make_unique<jpeg_decompress_struct>();
  auto err = std::make_unique<JpegError>();
  auto pixels = std::make_unique<Pixels>();
  info->err = jpeg_std_error(&err->mgr);
  err->mgr.error_exit = jpegFail;
  err->mgr.emit_message = jpegQuiet;
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(info.get());
    if (why) *why = "This picture is damaged.";
    return std::nullopt;
  }
  jpeg_create_decompress(info.get());
  jpeg_mem_src(info.get(), bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_save_markers(info.get(), JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(info.get(), TRUE);
  if (!shapeFits(info->image_width, info->image_height, limits, why)) {
    jpeg_destroy_decompress(info.get());
    return std::nullopt;
  }
  orientation = orientationOf(*info);
  // The smallest of the scales 1/8 .. 1/1 whose longer side still has `longest` pixels.
  const long long side = std::max(info->image_width, info->image_height);
  unsigned denom = 8;
  while (denom > 1 && side / denom < longest) denom /= 2;
  info->scale_num = 1;
  info->scale_denom = denom;
  info->out_color_space = JCS_RGB;
  jpeg_start_decompress(info.get());
  const int w = static_cast<int>(info->output_width), h = static_cast<int>(info->output_height);
  pixels->width = w;
  pixels->height = h;
  pixels->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  while (info->output_scanline < info->output_height) {
    JSAMPROW rows[1] = {row.data()};
    const int y = static_cast<int>(info->output_scanline);
    jpeg_read_scanlines(info.get(), rows, 1);
    uint8_t* out = pixels->rgba.data() + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      out[x * 4] = row[x * 3];
      out[x * 4 + 1] = row[x * 3 + 1];
      out[x * 4 + 2] = row[x * 3 + 2];
      out[x * 4 + 3] = 255;
    }
  }
  // A file cut short is filled in grey by libjpeg with a warning: that is no photo.
  const bool cut = err->mgr.num_warnings > 0;
  jpeg_finish_decompress(info.get());
  jpeg_destroy_decompress(info.get());
  if (cut) {
    if (why) *why = "This picture is damaged.";
    return std::nullopt;
  }
  return std::move(*pixels);
}

std::optional<std::vector<uint8_t>> slurp(const std::string& path, long long most) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const auto size = static_cast<long long>(in.tellg());
  if (size < 0 || size > most) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

}  // namespace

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
std::optional<Pixels> readPhotoHere(const std::string& path, int longest, std::string* why,
                                    const PhotoLimits& limits);
}  // namespace

// Photos are read on the game's worker, a thread SDL does not know: SDL's per-thread error
// text from a picture it could not read would outlive it. Each photo is read on a thread of
// its own that lets that go before it ends (a thread for a photo is nothing beside the
// decoding), so the caller's thread, whichever it is, keeps what SDL holds for it.
std::optional<Pixels> readPhoto(const std::string& path, int longest, std::string* why,
                                const PhotoLimits& limits) {
  std::string reason;
  auto read = std::async(std::launch::async, [&] {
    auto got = readPhotoHere(path, longest, &reason, limits);
    SDL_TLSCleanup();
    return got;
  });
  auto got = read.get();
  if (why && !got) *why = reason;
  return got;
}

namespace {
std::optional<Pixels> readPhotoHere(const std::string& path, int longest, std::string* why,
                                    const PhotoLimits& limits) {
  // No camera writes a file of a gigabyte; a file that big is not read at all.
  auto bytes = slurp(path, 1LL << 30);
  if (!bytes) {
    if (why) *why = "This file cannot be read.";
    return std::nullopt;
  }
  const Kind kind = kindOf(bytes->data(), bytes->size());
  int orientation = 1;
  std::optional<Pixels> got;
  if (kind == Kind::Jpeg) {
    got = readJpeg(*bytes, longest, orientation, limits, why);
  } else if (kind == Kind::Unknown || kind == Kind::Heif) {
    if (why)
      *why = kind == Kind::Heif ? "Tilly cannot read this kind of picture. Use JPEG or PNG."
                                : "This file is not a picture.";
    return std::nullopt;
  } else {
    long long w = 0, h = 0;
    if (!headerSize(kind, bytes->data(), bytes->size(), w, h)) {
      if (why) *why = "This picture is damaged.";
      return std::nullopt;
    }
    if (!shapeFits(w, h, limits, why)) return std::nullopt;
    if (w * h > limits.mostWholePixels) {
      if (why) *why = "This picture is too big. Use a JPEG photo or a smaller picture.";
      return std::nullopt;
    }
    got = readPicture(path);
    if (!got || got->width != w || got->height != h) {
      if (why) *why = "This picture is damaged.";
      return std::nullopt;
    }
  }
  if (!got) return std::nullopt;
  Pixels p = upright(*got, orientation);
  const int side = std::max(p.width, p.height);
  if (side > longest) {
    const double k = static_cast<double>(longest) / side;
    p = resized(p, std::max(1, static_cast<int>(p.width * k + 0.5)),
                std::max(1, static_cast<int>(p.height * k + 0.5)));
  }
  return p;
}

}  // namespace

}  // namespace engine
