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
#include "engine/image/photo_kind.hpp"
#include "engine/image/picture_cut.hpp"

namespace engine {
namespace {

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
  const PhotoKind kind = photoKind(bytes->data(), bytes->size());
  int orientation = 1;
  std::optional<Pixels> got;
  if (kind == PhotoKind::Jpeg) {
    got = readJpeg(*bytes, longest, orientation, limits, why);
  } else if (kind == PhotoKind::Unknown || kind == PhotoKind::Heif) {
    if (why)
      *why = kind == PhotoKind::Heif ? "Tilly cannot read this kind of picture. Use JPEG or PNG."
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
