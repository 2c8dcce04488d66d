// The renderer on SDL2: draws the engine's draw lists with SDL_RenderGeometry, for a
// window or for an offscreen surface (SDL's software renderer, no video driver needed).
//
// Implements: pictures through SDL_image (pixel sizes kept), alpha maps, masked
// pictures, text through SDL_ttf in the fonts fontconfig finds, batches with normal and
// multiply blending, cached layers kept as target textures (objects added on top are
// drawn into them once; they are drawn anew from every object when the layer says so,
// their size changes or the device loses its targets), capture into an offscreen picture
// (reading a kept layer picture when it is up to date), and the pixels of the last frame.
// A window is drawn and presented only when a frame differs from the one it shows (see
// sameFrame), or after showFrameAgain, a lost device or target, or a new output size; it
// is drawn on a kept picture of the screen, again only in the rectangles where the frame
// differs (damagedRects), and that picture is shown.
// Not implemented: clipping rectangles (the draw list has none), premultiplied blending
// of cached layers (their content is opaque paint; translucent edges come out a little
// darker than drawn straight).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/backend/sdl/picture_reader.hpp"
#include "engine/render/kept_layers.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shown_frame.hpp"
#include "engine/render/texture_recipe.hpp"
#include "engine/render/texture_table.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Fonts;

class SdlRenderer final : public Renderer {
 public:
  // On a window: accelerated with vsync if there is a driver for it that draws on a GPU,
  // else SDL's software renderer; a driver named by SDL_RENDER_DRIVER is kept.
  static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, std::string* why);
  // On an offscreen surface of the given size. With `lazy`, frames are only kept and
  // drawn when their pixels are asked for: a headless run pays nothing for frames no one
  // looks at, and the pixels are the same.
  static std::unique_ptr<SdlRenderer> offscreen(int width, int height, bool lazy, std::string* why);
  ~SdlRenderer() override;

  int pixelWidth() const override;
  int pixelHeight() const override;
  std::optional<TextureRef> loadTexture(const std::string& path) override;
  void prefetch(const std::string& path) override;
  void prefetchMask(const std::string& path) override;
  bool prefetched(const std::string& path) const override;
  std::shared_ptr<const AlphaMap> loadAlphaMap(const std::string& path) override;
  std::optional<TextureRef> maskedTexture(const TextureRef& image, const TextureRef& mask) override;
  std::optional<MaskedPicture> loadMaskedTexture(const std::string& path,
                                                 const TextureRef& mask) override;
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

  // The window's renderer lost its target textures, or every texture (SDL events).
  void targetsReset();
  void deviceReset();
  // The window's pixels may be gone (uncovered, shown again, resized): the next frame is
  // drawn even when it equals the last.
  void showFrameAgain() { screen_.forget(); }
  // Frames drawn and presented on the window so far, and the pixels drawn for them.
  uint64_t framesPresented() const { return framesPresented_; }
  uint64_t pixelsRedrawn() const { return pixelsRedrawn_; }
  // The driver in use ("opengl", "software", ...).
  std::string driverName() const;
  size_t textureCount() const { return textures_.size(); }
  size_t cachedLayerCount() const { return layers_.size(); }
  // A copy of a picture as this renderer holds it: its pixels in the texture's own format
  // (caller frees it), and in `opaque` whether it is copied when drawn untinted; nullptr
  // when there is no such picture. For the benches' bare program, which draws the same
  // pictures without the engine.
  SDL_Surface* copyOfTexture(TextureId id, bool* opaque);
  // The kept picture of a cached layer as it is, ARGB8888 (caller frees it); nullptr when
  // there is none. For the same program.
  SDL_Surface* copyOfLayer(uint64_t key);
  // The pictures kept of cached layers, checkpoints included: each the size of the target.
  size_t layerPictureCount() const;
  // The window's last frame drawn afresh in full (readFrame gives the kept picture, drawn
  // again only where frames differed): for the tests that hold one to the other.
  std::optional<Pixels> redrawnFrame() { return capture(screen_.last()); }

 private:
  using Recipe = TextureRecipe;
  struct Texture;
  struct Picture;
  struct LayerOps;
  SdlRenderer();
  std::optional<TextureRef> add(std::shared_ptr<const Recipe> recipe, const std::string& file);
  // Takes the surface (nullptr: nothing is made).
  std::optional<TextureRef> add(std::shared_ptr<const Recipe> recipe, const std::string& file,
                                SDL_Surface* surface);
  // Fills the texture's maskAlpha; false when it cannot be read.
  bool readMaskAlpha(Texture& mask);
  // The texture's pixels as a new RGBA32 surface (caller frees it); nullptr when they
  // cannot be read back.
  SDL_Surface* readBack(const Texture& t);
  // Uploads a recipe's surface (taken) as t's texture, without an alpha channel where every
  // pixel is opaque; t.texture stays null when it cannot be made.
  void uploadInto(Texture& t, const Recipe& recipe, SDL_Surface* surface);
  // The RGBA32 surface of a recipe.
  SDL_Surface* surfaceOf(const Recipe& recipe);
  // The surface of a recipe to upload: a picture file without alpha comes as RGB888.
  SDL_Surface* pictureOf(const Recipe& recipe);
  // A picture file's pixels: the prefetched ones when they are of this file.
  SDL_Surface* readPicture(const std::string& path);
  // The surface of a recipe used as a mask, its alpha being the mask.
  SDL_Surface* maskSurfaceOf(const Recipe& recipe);
  // forScreen: the list of a frame, whose cached layers are up to date; otherwise a
  // capture, which changes no kept picture.
  void drawList(const DrawList& list, bool forScreen);
  void drawBatch(const Batch& batch);
  SDL_Texture* whitePixel();
  // Brings the window's kept picture to `list`, redrawing only where it differs from the
  // frame it shows; false when there is no kept picture to be had.
  bool drawOnKeptPicture(const DrawList& list, int width, int height);
  // Pixels of the target now drawn on, w x h, in straight alpha.
  std::optional<Pixels> readTarget(int w, int h);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen output
  SDL_Window* window_ = nullptr;
  bool lazy_ = false;
  bool software_ = false;  // SDL's software renderer: rectangles go to whole pixels
  bool frameDrawn_ = true;
  std::unique_ptr<Fonts> fonts_;
  SDL_Texture* white_ = nullptr;
  TextureTable<Texture> textures_;
  KeptLayers<Picture> layers_;
  ScreenFrame screen_;             // the window's frame, or the lazy frame of record
  std::unique_ptr<Picture> kept_;  // the window's picture of the screen
  bool keptShowsLast_ = false;     // kept_ shows screen_.last()
  uint64_t framesPresented_ = 0, pixelsRedrawn_ = 0;
  // Picture files read ahead (prefetch), made at the first one asked for.
  // A 4K scene's pictures: the menu's are 7 of up to 26 MB each.
  static constexpr size_t kPicturesAhead = 16, kBytesAhead = size_t{256} << 20;
  std::unique_ptr<PictureReader> reader_;
  PictureReader& readerOfFiles();
  // A file's surface: the one read ahead when it was asked for, else read now.
  SDL_Surface* readAhead(const std::string& path, PictureReader::Kind kind);
};

}  // namespace engine
