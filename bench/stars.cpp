// What the reward's stars cost SDL's software renderer, with no engine: ten of the game's
// own star pictures (star1@2x.png, 64 x 64 pixels) drawn on a 960 x 640 frame and
// presented, upright or turned, at the size a star starts at (twice its picture) or ends
// at (its picture's own), opaque or half faded. Where the reward's frames go: a turned
// picture is drawn triangle by triangle, pixel by pixel, while an upright one is a blit.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_renderer.hpp"

namespace {

struct Frame {
  std::unique_ptr<engine::SdlRenderer> game =
      engine::SdlRenderer::offscreen(960, 640, false, nullptr);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* star = nullptr;
  Frame() {
    // The picture as the game holds it: its pixels and format, from the game's renderer.
    auto ref = game->loadTexture(std::string(TILLY_ASSET_DIR) + "/star1@2x.png");
    SDL_Surface* copy = ref ? game->copyOfTexture(ref->id, nullptr) : nullptr;
    if (!copy) return;
    star = SDL_CreateTexture(renderer, copy->format->format, SDL_TEXTUREACCESS_STATIC, copy->w,
                             copy->h);
    SDL_UpdateTexture(star, nullptr, copy->pixels, copy->pitch);
    SDL_SetTextureBlendMode(star, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(star, SDL_ScaleModeLinear);
    SDL_FreeSurface(copy);
  }
  ~Frame() {
    if (star) SDL_DestroyTexture(star);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// range(0): size in pixels; range(1): turn in degrees; range(2): alpha.
void DrawTenStars(benchmark::State& state) {
  Frame f;
  if (!f.star) {
    state.SkipWithError("no star picture");
    return;
  }
  const float half = static_cast<float>(state.range(0)) / 2;
  const float turn = static_cast<float>(state.range(1)) * 3.14159265f / 180;
  const auto alpha = static_cast<Uint8>(state.range(2));
  const float c = std::cos(turn), s = std::sin(turn);
  const float corner[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(f.renderer, 255, 255, 255, 255);
    SDL_RenderClear(f.renderer);
    for (int k = 0; k < 10; ++k) {
      const float x = 80 + 85.0f * static_cast<float>(k), y = 320;
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{
            {x + corner[i][0] * c - corner[i][1] * s, y + corner[i][0] * s + corner[i][1] * c},
            {255, 255, 255, alpha},
            {uv[i][0], uv[i][1]}};
      SDL_RenderGeometry(f.renderer, f.star, v, 4, indices, 6);
    }
    SDL_RenderPresent(f.renderer);
  }
}
BENCHMARK(DrawTenStars)
    ->ArgNames({"px", "turn", "alpha"})
    ->Args({128, 0, 255})
    ->Args({128, 30, 255})
    ->Args({128, 0, 128})
    ->Args({128, 30, 128})
    ->Args({64, 0, 255})
    ->Args({64, 30, 255})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
