/*
 * Builds new RGBA pictures from old ones (turned, cropped, scaled or laid on white) and leaves the
 * source untouched. Pixels take four bytes each in rows packed without gaps; blank and at share
 * that layout, so the loops can copy single pixels or whole rows by offset. middleSquare only
 * picks a rectangle for cutOut, and onPaper scales through resized before it blends. resized hands
 * each new pixel to boxAverage or bilinear.
 */
#include "engine/image/picture_cut.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The bytes start at zero, which is clear black. Widening to size_t before multiplying keeps a
// large picture's byte count from overflowing an int.
Pixels blank(int w, int h) {
  Pixels out;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  return out;
}

const uint8_t* at(const Pixels& p, int x, int y) {
  return p.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(p.width) + x) * 4;
}

// Averages the source rows [y0, y1) and columns [x0, x1), weighted by how much of each
// edge pixel the box covers.
void boxAverage(const Pixels& p, double x0, double x1, double y0, double y1, uint8_t* out) {
  double sum[4] = {0, 0, 0, 0}, total = 0;
  // x1 and y1 are rounded products and may land just past the last pixel, so the ends are held
  // inside the picture.
  const int ys = static_cast<int>(std::floor(y0)), ye = std::min(p.height, (int)std::ceil(y1));
  const int xs = static_cast<int>(std::floor(x0)), xe = std::min(p.width, (int)std::ceil(x1));
  for (int y = std::max(0, ys); y < ye; ++y) {
    // An edge pixel counts by its overlap: going from 3 columns to 2, the first box is [0, 1.5),
    // so column 0 weighs 1 and column 1 weighs 0.5.
    const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
    for (int x = std::max(0, xs); x < xe; ++x) {
      const double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
      const uint8_t* s = at(p, x, y);
      // Colour weighted by alpha, so a clear pixel's colour never bleeds into the edge.
      const double a = w * s[3];
      for (int c = 0; c < 3; ++c) sum[c] += a * s[c];
      sum[3] += a;
      total += w;
    }
  }
  // Dividing by the summed alpha undoes the weighting: an opaque red pixel and a clear one in
  // equal parts give red 255 with alpha 128. A wholly clear box has nothing to divide by and
  // becomes 0.
  for (int c = 0; c < 3; ++c)
    out[c] = sum[3] > 0 ? static_cast<uint8_t>(std::lround(sum[c] / sum[3])) : 0;
  out[3] = total > 0 ? static_cast<uint8_t>(std::lround(sum[3] / total)) : 0;
}

void bilinear(const Pixels& p, double fx, double fy, uint8_t* out) {
  // Sample points at the border can fall outside the pixel centres (-0.25 for the first of 4 made
  // from 2), so they are pulled onto the edge pixel.
  fx = std::clamp(fx, 0.0, p.width - 1.0);
  fy = std::clamp(fy, 0.0, p.height - 1.0);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
  const double tx = fx - x0, ty = fy - y0;
  for (int c = 0; c < 4; ++c) {
    const double top = at(p, x0, y0)[c] * (1 - tx) + at(p, x1, y0)[c] * tx;
    const double bottom = at(p, x0, y1)[c] * (1 - tx) + at(p, x1, y1)[c] * tx;
    out[c] = static_cast<uint8_t>(std::lround(top * (1 - ty) + bottom * ty));
  }
}

}  // namespace

Pixels upright(const Pixels& p, int orientation) {
  if (orientation < 2 || orientation > 8) return p;
  // 5 to 8 swap the sides.
  const bool swap = orientation >= 5;
  const int w = swap ? p.height : p.width, h = swap ? p.width : p.height;
  Pixels out = blank(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The stored pixel that shows at (x, y) once upright.
      int sx = x, sy = y;
      // With tag 6 a stored 4 x 3 picture becomes 3 x 4, and its (0, 0) comes from stored (0, 2):
      // the bottom left corner ends up top left.
      switch (orientation) {
        case 2:
          sx = p.width - 1 - x;
          break;
        case 3:
          sx = p.width - 1 - x;
          sy = p.height - 1 - y;
          break;
        case 4:
          sy = p.height - 1 - y;
          break;
        case 5:
          sx = y;
          sy = x;
          break;
        case 6:
          sx = y;
          sy = p.height - 1 - x;
          break;
        case 7:
          sx = p.width - 1 - y;
          sy = p.height - 1 - x;
          break;
        case 8:
          sx = p.width - 1 - y;
          sy = x;
          break;
      }
      std::copy_n(at(p, sx, sy), 4, out.rgba.data() + (static_cast<size_t>(y) * w + x) * 4);
    }
  return out;
}

Pixels cutOut(const Pixels& p, int x, int y, int width, int height) {
  x = std::clamp(x, 0, p.width);
  y = std::clamp(y, 0, p.height);
  // x and y are clamped first so that these upper bounds cannot be negative, which std::clamp does
  // not allow. From x = 8 in a picture 10 wide, a width of 5 becomes 2.
  width = std::clamp(width, 0, p.width - x);
  height = std::clamp(height, 0, p.height - y);
  Pixels out = blank(width, height);
  for (int row = 0; row < height; ++row)
    std::copy_n(at(p, x, y + row), static_cast<size_t>(width) * 4,
                out.rgba.data() + static_cast<size_t>(row) * width * 4);
  return out;
}

Pixels middleSquare(const Pixels& p) {
  // An odd remainder falls to the right or bottom: 7 x 4 gives a side of 4 from x = 1, dropping
  // one column on the left and two on the right.
  const int side = std::min(p.width, p.height);
  return cutOut(p, (p.width - side) / 2, (p.height - side) / 2, side, side);
}

Pixels resized(const Pixels& p, int width, int height) {
  if (width <= 0 || height <= 0 || p.width <= 0 || p.height <= 0) return blank(0, 0);
  if (width == p.width && height == p.height) return p;
  Pixels out = blank(width, height);
  const double sx = static_cast<double>(p.width) / width,
               sy = static_cast<double>(p.height) / height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* o = out.rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
      // One shrinking side is enough for the box path. Growing samples at pixel centres, hence the
      // halves: from 2 wide to 4, new pixel 1 reads old position 0.25.
      if (sx > 1 || sy > 1)
        boxAverage(p, x * sx, (x + 1) * sx, y * sy, (y + 1) * sy, o);
      else
        bilinear(p, (x + 0.5) * sx - 0.5, (y + 0.5) * sy - 0.5, o);
    }
  return out;
}

Pixels onPaper(const Pixels& picture, int width, int height, int margin) {
  Pixels paper = blank(width, height);
  std::fill(paper.rgba.begin(), paper.rgba.end(), uint8_t{255});
  if (picture.width <= 0 || picture.height <= 0) return paper;
  const double k = std::min(static_cast<double>(width - 2 * margin) / picture.width,
                            static_cast<double>(height - 2 * margin) / picture.height);
  // A very thin picture could round down to 0, for which resized returns an empty picture, so each
  // side keeps at least 1 pixel.
  const int w = std::max(1, static_cast<int>(picture.width * k)),
            h = std::max(1, static_cast<int>(picture.height * k));
  const Pixels laid = resized(picture, w, h);
  const int x0 = (width - w) / 2, y0 = (height - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* s = at(laid, x, y);
      uint8_t* o = paper.rgba.data() + (static_cast<size_t>(y0 + y) * width + x0 + x) * 4;
      // Blends over white: a value of 100 at alpha 128 gives (12800 + 32385) / 255 = 177. The
      // paper's own alpha stays 255.
      for (int c = 0; c < 3; ++c)
        o[c] = static_cast<uint8_t>((s[c] * s[3] + 255 * (255 - s[3])) / 255);
    }
  return paper;
}

}  // namespace engine
