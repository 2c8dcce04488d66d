// The baseline: what a bare SDL2 program pays to draw the same frame as the game, with no
// engine. It draws with SDL's software renderer on a surface of its own, the size and
// format of the game's offscreen frames, and holds each of the game's pictures as a texture
// of its own: the same size, pixels and pixel format (opaque pictures without alpha), drawn
// with the game's own vertices. A frame is drawn as the game's renderer draws it:
// cleared, one SDL_RenderGeometry a batch with the batch's blend mode, an opaque picture
// drawn untinted copied, multiply through a white pixel, and a layer of paint kept as a
// target picture, the frame's new marks drawn into it and the picture copied to the screen.
// What is left between the two is the engine's own work.
#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/render/draw_list.hpp"

namespace bench {

// What a frame amounts to in SDL's terms.
struct Primitives {
  size_t texturedQuads = 0, triangles = 0;
};
Primitives primitivesOf(const engine::DrawList& list);

class BareSdl {
 public:
  // Draws frames of width x height; reads the pictures it has not seen from `game`.
  BareSdl(int width, int height, engine::SdlRenderer& game);
  ~BareSdl();
  BareSdl(const BareSdl&) = delete;
  BareSdl& operator=(const BareSdl&) = delete;

  // One SDL call of a frame, ready to be made.
  struct Call {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode textureBlend = SDL_BLENDMODE_BLEND, drawBlend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  struct Layer {
    uint64_t key = 0;
    bool rebuild = false;
    std::vector<Call> content;
    uint8_t alpha = 255;
  };
  struct Step {
    bool layer = false;
    Call call;
    Layer cached;
  };
  struct Frame {
    SDL_Color clear{255, 255, 255, 255};
    std::vector<Step> steps;
  };

  // The frame of a draw list, its pictures made as needed: everything a program would
  // have ready before it draws, so not part of the frame's time.
  Frame prepare(const engine::DrawList& list);
  // Draws and presents the frame; its time in ms.
  double frame(const Frame& f);

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
  };
  const Picture* picture(engine::TextureId id);
  Call callOf(const engine::Batch& b);
  void draw(const Call& c);

  engine::SdlRenderer& game_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* white_ = nullptr;
  int width_ = 0, height_ = 0;
  std::map<engine::TextureId, Picture> pictures_;
  std::map<uint64_t, SDL_Texture*> layers_;
};

}  // namespace bench
