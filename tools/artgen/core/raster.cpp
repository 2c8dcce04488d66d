/*
 * Draws a picture onto a cairo image surface and encodes such a surface as PNG or JPEG.
 * renderPicture chooses the pixel format from the picture's name, while writeImage chooses the
 * encoder from the path. The two extensions should therefore agree, since the JPEG path drops
 * alpha.
 */
#include "core/raster.hpp"

#include <jpeglib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace artgen {

bool isJpegName(const std::string& name) {
  // Case matters and a stem is required: "a.jpg" matches, "a.JPG" and ".jpg" do not.
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
}

cairo_surface_t* renderPicture(const Picture& picture, int w, int h, double scale) {
  const bool opaque = isJpegName(picture.name);
  // Adding 0.5 before truncation rounds to the nearest pixel: 25 units at 1.5 give 38.
  const int pw = int(w * scale + 0.5), ph = int(h * scale + 0.5);
  cairo_surface_t* s =
      cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(s);
  if (opaque) {
    // A new surface is all zeros, which would show as black in RGB24.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  cairo_scale(cr, scale, scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  picture.draw(cr);
  // Cairo errors stick to the context, so one check covers all the drawing, but it must precede
  // cairo_destroy.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    throw std::runtime_error(picture.name + ": " + cairo_status_to_string(status));
  }
  cairo_surface_flush(s);
  return s;
}

void makeParentDirs(const std::string& path) {
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
}

void writeImage(cairo_surface_t* surface, const std::string& path) {
  makeParentDirs(path);
  if (isJpegName(path)) {
    writeJpeg(surface, path, 92);
    return;
  }
  if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);

  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space and overwrite quality and sampling, so this call sits
  // between them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  c.optimize_coding = TRUE;
  // Full colour resolution: flat art has sharp colour edges that halved chroma would smear.
  for (int i = 0; i < c.num_components; ++i) {
    c.comp_info[i].h_samp_factor = 1;
    c.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(size_t(w) * 3);
  while (c.next_scanline < c.image_height) {
    // The stride counts bytes and may include row padding, so it is applied before the cast.
    const auto* px = reinterpret_cast<const uint32_t*>(data + size_t(c.next_scanline) * stride);
    for (int x = 0; x < w; ++x) {
      // Each pixel is a native-endian word with red above green above blue: 0x00FF8000 becomes
      // 255, 128, 0.
      row[size_t(x) * 3 + 0] = (px[x] >> 16) & 0xff;
      row[size_t(x) * 3 + 1] = (px[x] >> 8) & 0xff;
      row[size_t(x) * 3 + 2] = px[x] & 0xff;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
}

}  // namespace artgen
