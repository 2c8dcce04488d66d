#include "game/shared/own_card.hpp"

#include <algorithm>
#include <cmath>

#include "engine/image/picture_cut.hpp"

namespace tilly {
namespace {

// The card's face as the built-in cards have it (tools/artgen/art/carousel.cpp).
constexpr double kCardW = 512, kCardH = 256;
constexpr double kFaceX = 40, kFaceY = 6, kFaceW = 432, kFaceH = 212, kFaceR = 30;
constexpr double kFrame = 10;
// The picture: a square with a white border, a little above the face's middle.
constexpr double kPicture = 168, kBorder = 6, kPictureR = 6;
constexpr double kPictureX = kCardW / 2, kPictureY = kFaceY + kFaceH / 2;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kWhite{255, 255, 255}, kInk{58, 46, 84};

// Signed distance from a rounded rectangle (negative inside), in units.
double roundedBox(double x, double y, double cx, double cy, double halfW, double halfH, double r) {
  const double qx = std::fabs(x - cx) - (halfW - r), qy = std::fabs(y - cy) - (halfH - r);
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - r;
}

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb sample(const engine::Pixels& p, int x, int y) {
  x = std::clamp(x, 0, p.width - 1);
  y = std::clamp(y, 0, p.height - 1);
  const uint8_t* s = p.rgba.data() + (static_cast<size_t>(y) * p.width + x) * 4;
  return {double(s[0]), double(s[1]), double(s[2])};
}

}  // namespace

engine::Pixels ownCard(const engine::Pixels& square, int factor) {
  const double f = factor;
  const int w = static_cast<int>(kCardW * f), h = static_cast<int>(kCardH * f);
  // The backdrop: the picture blurred by folding it to a few pixels and spreading it out
  // again over the face's width (the face is wider than high, so its middle shows).
  const auto soft = engine::resized(engine::resized(square, 12, 12), static_cast<int>(kFaceW * f),
                                    static_cast<int>(kFaceW * f));
  const int side = static_cast<int>(std::lround(kPicture * f));
  const auto picture = engine::resized(square, side, side);
  const double px0 = (kPictureX - kPicture / 2) * f, py0 = (kPictureY - kPicture / 2) * f;
  const double softTop = (kFaceW - kFaceH) / 2 * f;

  engine::Pixels card;
  card.width = w;
  card.height = h;
  card.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  auto cover = [f](double distance) { return std::clamp(0.5 - distance * f, 0.0, 1.0); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double ux = (x + 0.5) / f, uy = (y + 0.5) / f;
      const double face = roundedBox(ux, uy, kFaceX + kFaceW / 2, kFaceY + kFaceH / 2, kFaceW / 2,
                                     kFaceH / 2, kFaceR);
      const double alpha = cover(face);
      if (alpha <= 0) continue;
      Rgb c = mix(sample(soft, static_cast<int>(x - kFaceX * f),
                         static_cast<int>(y - kFaceY * f + softTop)),
                  kWhite, 0.35);
      const double half = kPicture / 2 + kBorder;
      const double shadow =
          roundedBox(ux, uy, kPictureX + 2, kPictureY + 3, half, half, kPictureR + kBorder);
      c = mix(c, Rgb{0, 0, 0}, 0.22 * std::clamp(0.5 - shadow / 3, 0.0, 1.0));
      const double border =
          roundedBox(ux, uy, kPictureX, kPictureY, half, half, kPictureR + kBorder);
      c = mix(c, kWhite, cover(border));
      const double inner =
          roundedBox(ux, uy, kPictureX, kPictureY, kPicture / 2, kPicture / 2, kPictureR);
      if (const double in = cover(inner); in > 0)
        c = mix(c, sample(picture, static_cast<int>(x - px0), static_cast<int>(y - py0)), in);
      // The white frame inside the face's edge and its two soft lines, as on every card.
      c = mix(c, kWhite, cover(-(face + kFrame)));
      c = mix(c, kInk, 0.35 * cover(std::fabs(face + kFrame) - 1.25));
      c = mix(c, kInk, 0.6 * cover(std::fabs(face) - 3));
      uint8_t* o = card.rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
      o[0] = static_cast<uint8_t>(std::lround(c.r));
      o[1] = static_cast<uint8_t>(std::lround(c.g));
      o[2] = static_cast<uint8_t>(std::lround(c.b));
      o[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  return card;
}

}  // namespace tilly
