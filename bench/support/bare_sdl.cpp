#include "bench/support/bare_sdl.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "bench/support/timed_renderer.hpp"

namespace bench {

namespace {
// Big enough for a quad the size of the screen, drawn texel for pixel as the game's
// pictures are (the @2x twins at two pixels a unit).
constexpr int kTextureSize = 1024;
constexpr float kWhite = (kTextureSize - 1.5f) / kTextureSize;  // the white corner

float distance(const engine::Vertex& a, const engine::Vertex& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}
}  // namespace

Geometry geometryOf(const engine::DrawList& list) {
  Geometry g;
  auto add = [&](const engine::Batch& b, bool textured) {
    const int base = static_cast<int>(g.vertices.size());
    for (size_t i = 0; i < b.vertices.size(); ++i) {
      const auto& v = b.vertices[i];
      float u = kWhite, w = kWhite;
      if (textured) {
        // Quads come as four corners: their picture coordinates cover as many texels as
        // the quad covers pixels.
        const size_t q = i - i % 4;
        const float sx = q + 3 < b.vertices.size()
                             ? distance(b.vertices[q], b.vertices[q + 1]) / kTextureSize
                             : 1;
        const float sy = q + 3 < b.vertices.size()
                             ? distance(b.vertices[q], b.vertices[q + 3]) / kTextureSize
                             : 1;
        u = std::min(v.u, 1.0f) * std::min(sx, 0.99f);
        w = std::min(v.v, 1.0f) * std::min(sy, 0.99f);
      }
      g.vertices.push_back(SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {u, w}});
    }
    for (int i : b.indices) g.indices.push_back(base + i);
    if (textured)
      g.texturedQuads += b.indices.size() / 6;
    else
      g.triangles += b.indices.size() / 3;
  };
  for (const auto& item : list.items) {
    if (item.type == engine::DrawItem::Type::Batch) {
      add(item.batch, item.batch.texture != 0);
      continue;
    }
    for (const auto& b : item.cached.content) add(b, b.texture != 0);
    engine::Batch screen;
    screen.texture = 1;
    const float w = static_cast<float>(list.pixelWidth), h = static_cast<float>(list.pixelHeight);
    screen.vertices = {{0, 0, 0, 0, 255, 255, 255, 255},
                       {w, 0, 1, 0, 255, 255, 255, 255},
                       {w, h, 1, 1, 255, 255, 255, 255},
                       {0, h, 0, 1, 255, 255, 255, 255}};
    screen.indices = {0, 1, 2, 0, 2, 3};
    add(screen, true);
  }
  return g;
}

BareSdl::BareSdl(int width, int height) {
  SDL_Init(0);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) throw std::runtime_error(std::string("bare SDL: ") + SDL_GetError());
  // A picture like the game's: opaque paint, clear surroundings, soft edges between; and
  // a white corner.
  SDL_Surface* pic =
      SDL_CreateRGBSurfaceWithFormat(0, kTextureSize, kTextureSize, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint8_t*>(pic->pixels);
  for (int y = 0; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x) {
      uint8_t* p = px + y * pic->pitch + x * 4;
      const bool corner = x >= kTextureSize - 4 && y >= kTextureSize - 4;
      const int cell = ((x / 64) + (y / 64)) % 4;  // 3 of 4 cells paint, 1 clear
      const bool edge = x % 64 < 2 || y % 64 < 2;
      const uint32_t a = corner ? 255 : cell == 0 ? 0 : edge ? 128 : 255;
      const uint32_t r = corner ? 255 : x & 255, gr = corner ? 255 : y & 255,
                     b = corner ? 255 : 255 - (x & 255);
      *reinterpret_cast<uint32_t*>(p) = a << 24 | r << 16 | gr << 8 | b;
    }
  texture_ = SDL_CreateTextureFromSurface(renderer_, pic);
  SDL_FreeSurface(pic);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
}

BareSdl::~BareSdl() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

double BareSdl::frame(const Geometry& g) {
  const auto t0 = Clock::now();
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!g.indices.empty())
    SDL_RenderGeometry(renderer_, texture_, g.vertices.data(), static_cast<int>(g.vertices.size()),
                       g.indices.data(), static_cast<int>(g.indices.size()));
  SDL_RenderPresent(renderer_);
  return msBetween(t0, Clock::now());
}

}  // namespace bench
