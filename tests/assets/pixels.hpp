// The shipped pictures as plain RGBA pixels, for the asset tests to look at.
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assets_test {

// Decodes a picture through SDL_image into one tightly packed RGBA buffer that outlives the SDL
// surfaces, so tests can read pixels by x and y.
inline const std::string kAssets = TILLY_ASSET_DIR;

struct Pixels {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  bool hasAlpha = false;
  std::array<int, 4> at(int x, int y) const {
    // No bounds check: x must lie in 0..w-1, y in 0..h-1. With w 10, pixel (3, 2) starts at byte
    // 92.
    const size_t i = (size_t(y) * w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  int alpha(int x, int y) const { return rgba[(size_t(y) * w + x) * 4 + 3]; }
};

inline Pixels load(const std::string& file) {
  Pixels p;
  SDL_Surface* s = IMG_Load((kAssets + "/" + file).c_str());
  // A failed load returns zero width, which the callers' width asserts catch.
  if (!s) return p;
  // Must come before the conversion, which gives every picture an alpha channel.
  p.hasAlpha = SDL_ISPIXELFORMAT_ALPHA(s->format->format);
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  p.w = c->w, p.h = c->h;
  p.rgba.resize(size_t(p.w) * p.h * 4);
  for (int y = 0; y < p.h; ++y) {
    // Surface rows may be padded, so the source steps by pitch, the packed copy by w * 4.
    const auto* row = static_cast<const std::uint8_t*>(c->pixels) + size_t(y) * c->pitch;
    std::copy(row, row + size_t(p.w) * 4, p.rgba.begin() + size_t(y) * p.w * 4);
  }
  SDL_FreeSurface(c);
  return p;
}

}  // namespace assets_test
