// What a frame looks like, as plain data: batches of textured triangles in device pixels.
// The core builds it from the display tree; a renderer only consumes it.
#pragma once
#include <cstdint>
#include <optional>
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

// A picture of a layer's first `count` marks, told by their stamp from other first
// `count` marks the layer has had (PaintLayer::stampAt).
struct LayerPicture {
  size_t count = 0;
  uint64_t stamp = 0;
  bool operator==(const LayerPicture&) const = default;
};

// What a renderer holds of a cached layer, all drawn at one placement: the picture it
// shows, and a few pictures of it at earlier counts (checkpoints), from which a frame after
// marks were taken back is drawn in a few marks rather than from the first.
struct CachedLayerState {
  uint64_t placement = 0;
  size_t count = 0;
  uint64_t stamp = 0;
  std::vector<LayerPicture> checkpoints;
  // A picture the layer was given rather than drawn (a page opened again from a picture
  // kept beside its marks): nothing below it can be drawn from, so it is kept as long as
  // the layer may show it again. Count 0 for none.
  LayerPicture given{};
  LayerPicture shown() const { return {count, stamp}; }
};

// A raster cache of a layer of paint (display/paint_layer.hpp). The renderer keeps a picture of
// the layer the size of the target under `key` and shows it as one textured quad.
// `placement` stands for everything that moves every pixel of it (the layer's transform to
// device pixels, its blend mode, the target size). `content` holds the marks from index
// `first` up to `count`, drawn over a picture of the first `first`: a blank one with
// `rebuild`; otherwise the kept picture (first, firstStamp), the shown one or a checkpoint.
// An item with no content and first == count shows that picture as it is.
struct CachedLayer {
  uint64_t key = 0;
  uint64_t placement = 0;
  uint64_t stamp = 0;  // of the first `count` marks
  size_t first = 0, count = 0;
  bool rebuild = true;
  std::vector<Batch> content;  // device pixels of the whole target
  float alpha = 1;
  uint64_t firstStamp = 0;  // of the first `first` marks
  // Before anything is drawn, the shown picture is kept as a checkpoint.
  bool keepShown = false;
  // After the first `batches` batches of content the picture shows `at`: a copy of it is
  // kept as a checkpoint.
  struct Split {
    size_t batches = 0;
    LayerPicture at;
  };
  std::vector<Split> splits;
  // Work ahead of the shown picture, a slice a frame: the kept picture `from` (a checkpoint;
  // a blank one at count 0) drawn on with `content` up to `to`, taking a copy at each split
  // (batches counted in this content). The result is the checkpoint `to`; `from` stays a
  // checkpoint of its own only while it is among `checkpoints`. So after a take-back, the
  // deeper pictures the next take-backs need are brought up while the shown one is drawn.
  struct Ahead {
    LayerPicture from, to;
    std::vector<Batch> content;
    std::vector<Split> splits;
  };
  std::optional<Ahead> ahead;
  // The checkpoints to hold after this frame; the renderer lets any other go.
  std::vector<LayerPicture> checkpoints;
  // The given picture the renderer holds (CachedLayerState), while it is worth keeping.
  LayerPicture given{};
  CachedLayerState state() const { return {placement, count, stamp, checkpoints, given}; }
};

struct DrawItem {
  enum class Type { Batch, Cached } type = Type::Batch;
  Batch batch;
  CachedLayer cached;
};

struct DrawList {
  Colour background{255, 255, 255, 255};
  int pixelWidth = 0, pixelHeight = 0;
  std::vector<DrawItem> items;
  size_t triangleCount() const;
};

}  // namespace engine
