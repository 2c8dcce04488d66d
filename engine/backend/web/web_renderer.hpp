// The renderer on WebGL 2: draws the engine's draw lists, one draw call a batch, on the
// page's canvas.
//
// Implements: pictures decoded by stb_image, alpha maps, masked pictures, text drawn by
// the browser's own text rendering (a 2D canvas, so every language is shaped by the
// browser and no font file ships), normal and multiply blending as the desktop blends,
// cached layers kept as framebuffer textures (drawn anew when the layer says so, its size
// changes or the context is lost), capture into a framebuffer read with readPixels, and
// the pixels of the last frame (drawn again into a framebuffer, so the canvas needs no
// preserved drawing buffer). A frame is drawn on a kept picture of the canvas, again only
// in the rectangles where it differs from the last (damagedRects); where those are small,
// their pixels are shown as patches over the canvas (patches_library.js), else the picture
// is copied to the canvas; a frame the canvas shows already is not drawn at all.
// Not implemented: clipping rectangles (the draw list has none).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/damage.hpp"
#include "engine/render/kept_layers.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shown_frame.hpp"
#include "engine/render/texture_recipe.hpp"
#include "engine/render/texture_table.hpp"

namespace engine::web {

class WebRenderer final : public Renderer {
 public:
  // On the canvas the page made (CSS selector); null and why when WebGL 2 is missing.
  static std::unique_ptr<WebRenderer> forCanvas(const std::string& selector, std::string* why);
  ~WebRenderer() override;

  int pixelWidth() const override;
  int pixelHeight() const override;
  std::optional<TextureRef> loadTexture(const std::string& path) override;
  std::shared_ptr<const AlphaMap> loadAlphaMap(const std::string& path) override;
  std::optional<TextureRef> maskedTexture(const TextureRef& image, const TextureRef& mask) override;
  std::optional<TextureRef> textTexture(const std::string& utf8, float pixelSize, Colour colour,
                                        int wrapWidth, bool bold) override;
  std::optional<TextureRef> pixelsTexture(std::shared_ptr<const Pixels> pixels) override;
  void releaseTexture(TextureId id) override;
  std::optional<CachedLayerState> cachedLayer(uint64_t key) const override;
  std::optional<LayerPixels> readCachedLayer(uint64_t key) override;
  bool giveCachedLayer(uint64_t key, const LayerPixels& pixels) override;
  void render(const DrawList& list) override;
  std::optional<Pixels> capture(const DrawList& list) override;
  std::optional<Pixels> readFrame() override;

  // The canvas's drawing buffer size in device pixels (the page sets it).
  void setSize(int width, int height);
  // The context came back after a loss: the shaders are made again and every texture
  // from its recipe. False and why when the shaders cannot be made; the game then draws
  // nothing until the context comes back again.
  bool contextRestored(std::string* why);
  // The canvas's pixels may be gone (the page hidden and shown again): the next frame is
  // drawn even when it equals the last.
  void showFrameAgain() {
    screen_.forget();
    presentWhole_ = true;
  }
  // Frames drawn and presented on the canvas so far.
  uint64_t framesPresented() const { return framesPresented_; }
  size_t textureCount() const { return textures_.size(); }

 private:
  using Recipe = TextureRecipe;
  struct Texture;
  struct Target;
  struct LayerOps;
  WebRenderer() = default;
  // Compiles the shaders and makes the buffers every frame uses; false and why when the
  // context cannot compile or link them.
  bool setUp(std::string* why);
  std::optional<Pixels> pixelsOf(const Recipe& recipe);
  std::optional<TextureRef> add(std::shared_ptr<const Recipe> recipe, const std::string& file);
  void upload(Texture& t, const Pixels& pixels);
  void drawBatch(const Batch& batch, int width, int height);
  void drawQuad(unsigned texture, float alpha, int width, int height);
  // Draws `list` on the bound target; clip: the rectangle the scissor cuts it to, if any.
  void drawList(const DrawList& list, bool forScreen, int width, int height,
                const PixelRect* clip = nullptr);
  std::optional<Pixels> drawToPixels(const DrawList& list, bool forScreen);
  // Brings the kept picture of the canvas to `list`, redrawing only where it differs from
  // the frame shown; the rectangles redrawn, none when there is no kept picture to be had.
  std::optional<std::vector<PixelRect>> drawOnKeptPicture(const DrawList& list);
  // Shows the kept picture's `rects` as patches over the canvas; false when the frame is
  // to be presented whole instead.
  bool showPatches(const std::vector<PixelRect>& rects);

  int context_ = 0;
  int width_ = 0, height_ = 0;
  unsigned program_ = 0, buffer_ = 0, indexBuffer_ = 0, white_ = 0;
  int viewportUniform_ = -1, samplerUniform_ = -1;
  bool ready_ = false;  // the shaders and buffers are made
  TextureTable<Texture> textures_;
  KeptLayers<Target> layers_;
  ScreenFrame screen_;
  std::unique_ptr<Target> kept_;  // the picture of the canvas, drawn on and then shown
  bool keptShowsLast_ = false;    // kept_ shows screen_.last()
  std::vector<uint8_t> patch_;    // the pixels of a patch, read back
  bool presentWhole_ = true;      // the canvas's own pixels may be gone: patches will not do
  uint64_t framesPresented_ = 0;
};

}  // namespace engine::web
