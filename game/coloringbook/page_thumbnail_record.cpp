/*
 * Shrinks a layer's picture to a small one and keeps it as a checked record of raw pixels.
 * Shrinking maps each target pixel to a block of source pixels and averages them, turning either
 * of the layer's byte and row orders into RGBA from the top down. The record is a fixed header,
 * the pixels unpacked, and a hash over both. Reading gives either a picture whose size matches its
 * header exactly or nothing at all, without a reason.
 */
#include "game/coloringbook/page_thumbnail_record.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/coloringbook/record_bytes.hpp"

namespace tilly::colouring {

namespace {

using record_bytes::fnv1a;
using record_bytes::get;
using record_bytes::put;

// magic, version, width, height; the pixels; the hash of all that comes before it.
constexpr char kMagic[8] = {'T', 'i', 'l', 'l', 'y', 'T', 'n', '\n'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeader = 8 + 4 * 3;
constexpr size_t kHash = 8;
constexpr uint32_t kLargestSide = 1024;

}  // namespace

engine::Pixels shrinkLayer(const engine::LayerPixels& layer, PixelBox box, int width, int height) {
  engine::Pixels out;
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  // Bytes that do not match the stated size would be read out of bounds, so the result stays
  // wholly clear.
  if (layer.bytes.size() != static_cast<size_t>(layer.width) * layer.height * 4) return out;
  const bool bgra = layer.order == engine::LayerPixels::Order::BgraTopDown;
  // Edges are rounded to whole pixels and kept inside the layer. One block's end is the next one's
  // start, so no source pixel counts twice: with a box 400 wide from x = 0 and a target of 192,
  // pixel 5 runs from 10.4 to 12.5 and takes columns 10 to 12.
  auto clampX = [&](float v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, layer.width);
  };
  auto clampY = [&](float v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, layer.height);
  };
  for (int ty = 0; ty < height; ++ty) {
    const int y0 = clampY(box.y + box.height * static_cast<float>(ty) / static_cast<float>(height));
    const int y1 =
        clampY(box.y + box.height * static_cast<float>(ty + 1) / static_cast<float>(height));
    for (int tx = 0; tx < width; ++tx) {
      const int x0 = clampX(box.x + box.width * static_cast<float>(tx) / static_cast<float>(width));
      const int x1 =
          clampX(box.x + box.width * static_cast<float>(tx + 1) / static_cast<float>(width));
      // Colour weighted by its alpha, so unpainted pixels darken no edge.
      double r = 0, g = 0, b = 0, a = 0;
      size_t n = 0;
      for (int y = y0; y < y1; ++y) {
        // In the other order the rows run from the bottom up, so y is flipped.
        const int row = bgra ? y : layer.height - 1 - y;
        const uint8_t* p = layer.bytes.data() + (static_cast<size_t>(row) * layer.width + x0) * 4;
        for (int x = x0; x < x1; ++x, p += 4, ++n) {
          const double alpha = p[3];
          r += (bgra ? p[2] : p[0]) * alpha;
          g += p[1] * alpha;
          b += (bgra ? p[0] : p[2]) * alpha;
          a += alpha;
        }
      }
      // A block with no pixels (a box past the layer's edge, say) or no paint stays clear, and the
      // divisions below never meet zero.
      if (n == 0 || a == 0) continue;
      uint8_t* q = out.rgba.data() + (static_cast<size_t>(ty) * width + tx) * 4;
      // Colour is divided by the summed alpha, but alpha by the pixel count: one opaque red pixel
      // beside a clear one gives red 255 with alpha 128.
      q[0] = static_cast<uint8_t>(std::lround(r / a));
      q[1] = static_cast<uint8_t>(std::lround(g / a));
      q[2] = static_cast<uint8_t>(std::lround(b / a));
      q[3] = static_cast<uint8_t>(std::lround(a / static_cast<double>(n)));
    }
  }
  return out;
}

std::string encodeThumbnail(const engine::Pixels& pixels) {
  std::string out;
  out.append(kMagic, sizeof kMagic);
  put<uint32_t>(out, kVersion);
  put<uint32_t>(out, static_cast<uint32_t>(pixels.width));
  put<uint32_t>(out, static_cast<uint32_t>(pixels.height));
  out.append(reinterpret_cast<const char*>(pixels.rgba.data()), pixels.rgba.size());
  put<uint64_t>(out, fnv1a(out.data(), out.size()));
  return out;
}

std::optional<engine::Pixels> decodeThumbnail(const std::string& bytes) {
  const char* data = bytes.data();
  if (bytes.size() < kHeader + kHash || std::memcmp(data, kMagic, sizeof kMagic) != 0)
    return std::nullopt;
  const size_t end = bytes.size() - kHash;
  const auto width = get<uint32_t>(data + 12), height = get<uint32_t>(data + 16);
  // The sides are bounded before they are multiplied, and the length must then fit exactly: 192 x
  // 128 takes 20 + 98304 + 8 bytes. A side of zero passes, with no pixels.
  if (get<uint32_t>(data + 8) != kVersion || width > kLargestSide || height > kLargestSide ||
      end != kHeader + static_cast<size_t>(width) * height * 4 ||
      get<uint64_t>(data + end) != fnv1a(data, end))
    return std::nullopt;
  engine::Pixels p;
  p.width = static_cast<int>(width);
  p.height = static_cast<int>(height);
  p.rgba.assign(reinterpret_cast<const uint8_t*>(data + kHeader),
                reinterpret_cast<const uint8_t*>(data + end));
  return p;
}

}  // namespace tilly::colouring
