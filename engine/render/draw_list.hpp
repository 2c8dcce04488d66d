// What a frame looks like, as plain data: batches of textured triangles in device pixels.
// The core builds it from the display tree; a renderer only consumes it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/types.hpp"
#include "engine/render/textures.hpp"

namespace engine {

struct Vertex {
  float x, y;          // device pixels
  float u, v;          // texture coordinates in [0, 1]; ignored without a texture
  uint8_t r, g, b, a;  // colour multiplied with the texture (alpha included)
};

// Consecutive triangles with one texture and one blend mode: one SDL_RenderGeometry call.
struct Batch {
  TextureId texture = 0;  // 0 = untextured (solid colour)
  BlendMode blend = BlendMode::Normal;
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // three per triangle, into vertices
};

// What a renderer holds of a cached layer: the picture of the layer's first `count`
// objects, drawn at one placement, since the layer's last change that was not an append.
struct CachedLayerState {
  uint64_t placement = 0;
  uint64_t appendBase = 0;
  size_t count = 0;
};

// A raster cache of a layer of paint (display/strokes.hpp). The renderer keeps a picture of
// the layer the size of the target under `key` and shows it as one textured quad.
// `placement` stands for everything that moves every pixel of it (the layer's transform to
// device pixels, its blend mode, the target size); `appendBase` for its content up to the
// last change that was not an append (Strokes::appendBase). `content` holds the marks from
// index `first` on, up to `count`: with `rebuild`, first is 0 and the picture is made anew
// from them; otherwise they are drawn over the kept picture of the first `first` objects.
// An item with no content and first == count shows the kept picture as it is.
struct CachedLayer {
  uint64_t key = 0;
  uint64_t placement = 0;
  uint64_t appendBase = 0;
  size_t first = 0, count = 0;
  bool rebuild = true;
  std::vector<Batch> content;  // device pixels of the whole target
  float alpha = 1;
  CachedLayerState state() const { return {placement, appendBase, count}; }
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
