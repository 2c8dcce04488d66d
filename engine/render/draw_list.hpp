// What a frame looks like, as plain data: batches of textured triangles in device pixels.
// The core builds it from the display tree; a renderer only consumes it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/types.hpp"
#include "engine/display/object.hpp"
#include "engine/render/textures.hpp"

namespace engine {

struct Vertex {
  float x, y;         // device pixels
  float u, v;         // texture coordinates in [0, 1]; ignored without a texture
  uint8_t r, g, b, a; // colour multiplied with the texture (alpha included)
};

// Consecutive triangles with one texture and one blend mode: one SDL_RenderGeometry call.
struct Batch {
  TextureId texture = 0;  // 0 = untextured (solid colour)
  BlendMode blend = BlendMode::Normal;
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // three per triangle, into vertices
};

// A raster cache of a group (see Group::cacheAsRaster): the renderer keeps the picture
// under `key` and redraws `content` into it only when `version` changes or the target
// is lost; otherwise it draws the kept picture as one textured quad.
struct CachedLayer {
  uint64_t key = 0;
  uint64_t version = 0;
  std::vector<Batch> content;  // device pixels of the whole target
  float alpha = 1;
};

struct DrawItem {
  enum class Type { Batch, Cached } type = Type::Batch;
  Batch batch;
  CachedLayer cached;
};

struct DrawList {
  Color background{255, 255, 255, 255};
  int pixelWidth = 0, pixelHeight = 0;
  std::vector<DrawItem> items;
  size_t triangleCount() const;
};

}  // namespace engine
