// Photos a test makes itself: JPEG files as a camera writes them (an EXIF orientation tag
// in APP1), row by row from a function of (x, y), so that even a 50 megapixel photo costs
// the test one row of memory.
#pragma once
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace tilly::testing {

struct Rgb8 {
  uint8_t r, g, b;
};

// Writes a JPEG of width x height; `orientation` 0 writes no EXIF data.
inline bool writeJpeg(const std::string& path, int width, int height,
                      const std::function<Rgb8(int x, int y)>& pixel, int orientation = 0,
                      int quality = 92) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  if (orientation > 0) {
    // "Exif\0\0", a little-endian TIFF header, one directory of one entry: 0x0112 SHORT.
    const uint8_t exif[] = {'E', 'x',  'i',  'f', 0,
                            0,   'I',  'I',  42,  0,
                            8,   0,    0,    0,   1,
                            0,   0x12, 0x01, 3,   0,
                            1,   0,    0,    0,   static_cast<uint8_t>(orientation),
                            0,   0,    0,    0,   0,
                            0,   0};
    jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
  }
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < width; ++x) {
      const Rgb8 c = pixel(x, y);
      row[x * 3] = c.r;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.b;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(f) == 0;
}

// The colour of engine pixels at (x, y).
inline Rgb8 colourAt(const engine::Pixels& p, int x, int y) {
  const uint8_t* s = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  return {s[0], s[1], s[2]};
}

}  // namespace tilly::testing
