// The baseline: what a bare SDL2 program pays for a frame, no engine. SDL's software
// renderer on a 960 x 640 surface (the format our offscreen frames use) clears the frame
// and draws a set of textured quads and triangles in one SDL_RenderGeometry call with one
// texture, whose white corner colours the untextured triangles.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/render/draw_list.hpp"

namespace bench {

struct Geometry {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  size_t texturedQuads = 0, triangles = 0;  // what they amount to
};

// The primitives a frame's draw list asks SDL to draw: every batch's triangles, textured
// or not, and for a cached layer the quad that shows its picture plus whatever was drawn
// into it that frame.
Geometry geometryOf(const engine::DrawList& list);

class BareSdl {
 public:
  BareSdl(int width, int height);
  ~BareSdl();
  BareSdl(const BareSdl&) = delete;
  BareSdl& operator=(const BareSdl&) = delete;
  // One frame of `g`: clear, one SDL_RenderGeometry, present; its time in ms.
  double frame(const Geometry& g);

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace bench
