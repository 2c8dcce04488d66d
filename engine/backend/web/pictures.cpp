/*
 * Decodes pictures with stb_image into packed RGBA, applies masks to their alpha and encodes PNG
 * into a byte vector. Both decoders share one helper, which also reports the file's own channel
 * count, so that a mask with alpha can be told from one read by brightness. The IMPLEMENTATION
 * macros make the stb headers emit their function bodies here, so they must precede the includes
 * and appear in one source file only.
 */
#include "engine/backend/web/pictures.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::web {
namespace {

std::optional<Pixels> decode(const std::string& path, int* channelsInFile) {
  int w = 0, h = 0;
  // The 4 makes stb_image deliver RGBA whatever the file holds; channelsInFile still gets the
  // file's own count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, channelsInFile, 4);
  if (!data) return std::nullopt;
  Pixels p;
  p.width = w;
  p.height = h;
  p.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return p;
}

}  // namespace

std::optional<Pixels> decodePicture(const std::string& path) {
  int channels = 0;
  return decode(path, &channels);
}

std::optional<Pixels> decodeMask(const std::string& path) {
  int channels = 0;
  auto p = decode(path, &channels);
  // Two channels are grey with alpha, four are RGBA. For the others stb_image filled alpha with
  // 255, which the loop replaces by brightness.
  if (!p || channels == 2 || channels == 4) return p;
  for (size_t i = 0; i + 3 < p->rgba.size(); i += 4)
    p->rgba[i + 3] = static_cast<uint8_t>(
        (p->rgba[i] * 299 + p->rgba[i + 1] * 587 + p->rgba[i + 2] * 114) / 1000);
  return p;
}

void applyMask(Pixels& image, const Pixels& mask) {
  if (mask.width <= 0 || mask.height <= 0 || image.width <= 0) return;
  std::vector<int> column(static_cast<size_t>(image.width));
  // Samples at pixel centres: a mask 3 wide over an image 2 wide gives 0.75 and 2.25, so columns 0
  // and 2.
  for (int x = 0; x < image.width; ++x)
    column[x] = static_cast<int>((x + 0.5) * mask.width / image.width);
  for (int y = 0; y < image.height; ++y) {
    const int my = static_cast<int>((y + 0.5) * mask.height / image.height);
    uint8_t* row = image.rgba.data() + static_cast<size_t>(y) * image.width * 4;
    const uint8_t* mrow = mask.rgba.data() + static_cast<size_t>(my) * mask.width * 4;
    for (int x = 0; x < image.width; ++x)
      row[x * 4 + 3] = static_cast<uint8_t>(row[x * 4 + 3] * mrow[column[x] * 4 + 3] / 255);
  }
}

bool fullyOpaque(const Pixels& p) {
  for (size_t i = 3; i < p.rgba.size(); i += 4)
    if (p.rgba[i] != 255) return false;
  return true;
}

std::vector<uint8_t> encodePng(const Pixels& p) {
  std::vector<uint8_t> out;
  if (p.width <= 0 || p.height <= 0 || p.rgba.size() != static_cast<size_t>(p.width) * p.height * 4)
    return out;
  // The lambda captures nothing, so it can serve as a C callback; the vector travels as context.
  // If encoding fails, it stays empty.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                      static_cast<uint8_t*>(data) + size);
      },
      &out, p.width, p.height, 4, p.rgba.data(), p.width * 4);
  return out;
}

}  // namespace engine::web
