// The interface a backend implements to show pictures. No SDL type crosses it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/textures.hpp"

namespace engine {

// RGBA pixels, row by row, 4 bytes a pixel, straight (not premultiplied) alpha.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// A cached layer's shown picture as the renderer holds it, and what it shows, so that a
// game can keep it beside the marks it shows and give it back in a later run rather than
// draw every mark again.
struct LayerPixels {
  // How the bytes lie: 4 a pixel, B G R A (SDL's ARGB8888) top row first, or R G B A bottom
  // row first (WebGL's). A renderer takes back only its own.
  enum class Order : uint32_t { BgraTopDown = 1, RgbaBottomUp = 2 };
  Order order = Order::BgraTopDown;
  int width = 0, height = 0;
  uint64_t placement = 0;  // CachedLayer::placement of the frame that drew it
  size_t count = 0;        // the layer's first `count` marks
  uint64_t stamp = 0;      // their stamp in this run (Strokes::stampAt)
  std::vector<uint8_t> bytes;

  // A layer's picture of `width` x `height` in `order`, its bytes sized to be read into.
  static LayerPixels sizedFor(Order order, int width, int height, const CachedLayerState& state) {
    LayerPixels out;
    out.order = order;
    out.width = width;
    out.height = height;
    out.placement = state.placement;
    out.count = state.count;
    out.stamp = state.stamp;
    out.bytes.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return out;
  }
  // Whether these are whole pixels in `wanted` order, as a renderer takes them back.
  bool fits(Order wanted) const {
    return order == wanted && width > 0 && height > 0 &&
           bytes.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Output size in device pixels (window or offscreen target).
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

  // Loads a picture file (an absolute path). Empty result when it cannot be read.
  virtual std::optional<TextureRef> loadTexture(const std::string& path) = 0;
  // Starts reading a picture file the game will soon load, away from the frames, so that
  // loadTexture then finds it read: a scene asks for the pictures it will show before it
  // is built, and building it costs no frame the decoding (a 4K menu's take 200 ms one
  // after the other). A few scenes' worth are kept; one asked for long ago and never
  // loaded is let go. A renderer without it reads the file when it is loaded.
  virtual void prefetch(const std::string& /*path*/) {}
  // True once a file asked for by prefetch is read and waits to be loaded.
  virtual bool prefetched(const std::string& /*path*/) const { return false; }
  // The same for a mask file, read as loadAlphaMap and a mask texture's alpha read it.
  virtual void prefetchMask(const std::string& /*path*/) {}
  // The alpha channel of a picture file, for mask-tested touches.
  virtual std::shared_ptr<const AlphaMap> loadAlphaMap(const std::string& path) = 0;
  // A texture of `image` whose alpha is multiplied by `mask` stretched over it.
  virtual std::optional<TextureRef> maskedTexture(const TextureRef& image,
                                                  const TextureRef& mask) = 0;
  // A picture file loaded as loadTexture does, with its copy masked as maskedTexture makes
  // it, for a picture shown masked from its first frame (a menu card brought back): a
  // renderer that can makes the copy from the decoded pixels, without reading the
  // picture back from its texture. Nothing when the file cannot be read; no copy when
  // it cannot be masked.
  struct MaskedPicture {
    TextureRef picture;
    std::optional<TextureRef> masked;
  };
  virtual std::optional<MaskedPicture> loadMaskedTexture(const std::string& path,
                                                         const TextureRef& mask) {
    auto picture = loadTexture(path);
    if (!picture) return std::nullopt;
    return MaskedPicture{*picture, maskedTexture(*picture, mask)};
  }
  // UTF-8 text drawn in the fonts that cover it (Latin, Greek, Cyrillic, CJK, Thai),
  // wrapped at wrapWidth pixels (0 = no wrap), size in pixels, in the given colour.
  virtual std::optional<TextureRef> textTexture(const std::string& utf8, float pixelSize,
                                                Colour colour, int wrapWidth, bool bold) = 0;
  // A texture of pixels the game made (a small picture of a kept page). None where the
  // renderer cannot make one.
  virtual std::optional<TextureRef> pixelsTexture(std::shared_ptr<const Pixels> /*pixels*/) {
    return std::nullopt;
  }
  virtual void releaseTexture(TextureId id) = 0;

  // The picture a renderer keeps of a cached layer (DrawList's CachedLayer), so that a
  // frame hands it only the objects added since. None: every frame brings every object.
  virtual std::optional<CachedLayerState> cachedLayer(uint64_t /*key*/) const {
    return std::nullopt;
  }

  // The shown picture of a cached layer; none when there is no up-to-date one or it cannot
  // be read back. On the game thread: a copy of the picture, a few ms at 4K.
  virtual std::optional<LayerPixels> readCachedLayer(uint64_t /*key*/) { return std::nullopt; }
  // Makes `pixels` (read by a renderer of the same order) the kept picture of a cached
  // layer, showing its first pixels.count marks, whose stamp is now pixels.stamp: a frame
  // at that placement draws on from it. It stays kept while the layer may show it again.
  // False when it cannot be taken (another order or size, no picture to be had).
  virtual bool giveCachedLayer(uint64_t /*key*/, const LayerPixels& /*pixels*/) { return false; }

  // Draws a frame and shows it.
  virtual void render(const DrawList& list) = 0;
  // Draws a draw list into an offscreen picture of the given size and returns its pixels;
  // nothing shows on the screen.
  virtual std::optional<Pixels> capture(const DrawList& list) = 0;
  // The pixels of the last rendered frame.
  virtual std::optional<Pixels> readFrame() = 0;
};

}  // namespace engine
