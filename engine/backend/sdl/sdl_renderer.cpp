#include "engine/backend/sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <thread>
#include <cstring>
#include <cmath>
#include <mutex>
#include <system_error>

#include "engine/backend/sdl/fonts.hpp"
#include "engine/backend/sdl/gl_driver.hpp"
#include "engine/backend/sdl/software_triangles.hpp"
#include "engine/backend/sdl/surfaces.hpp"
#include "engine/core/log.hpp"
#include "engine/render/damage.hpp"

namespace engine {

struct SdlRenderer::Texture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  // Every pixel has full alpha: drawn untinted, it may simply be copied.
  bool opaque = false;
  // The texture's alpha as a mask (see maskAlpha), read once when it is first used as one.
  std::vector<uint8_t> maskAlpha;
  int maskWidth = 0, maskHeight = 0;
  std::shared_ptr<const Recipe> recipe;
  ~Texture() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

// A target texture holding a picture of a cached layer.
struct SdlRenderer::Picture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  Picture() = default;
  Picture(Picture&& o) noexcept { *this = std::move(o); }
  Picture& operator=(Picture&& o) noexcept {
    std::swap(texture, o.texture);
    std::swap(width, o.width);
    std::swap(height, o.height);
    return *this;
  }
  ~Picture() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

// The drawing steps KeptLayer takes on this renderer's pictures, and those KeptLayers
// takes on the target being drawn.
struct SdlRenderer::LayerOps {
  SdlRenderer& r;
  static bool fits(const Picture& p, int w, int h) {
    return p.texture && p.width == w && p.height == h;
  }
  bool make(Picture& p, int w, int h) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture =
        SDL_CreateTexture(r.renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!p.texture) return false;
    p.width = w;
    p.height = h;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    return true;
  }
  void clear(Picture& p) {
    Target on(r.renderer_, p.texture);
    SDL_SetRenderDrawColor(r.renderer_, 0, 0, 0, 0);
    SDL_RenderClear(r.renderer_);
  }
  void copy(const Picture& from, Picture& to) {
    Target on(r.renderer_, to.texture);
    SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(from.texture, 255);
    SDL_RenderCopy(r.renderer_, from.texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_BLEND);
  }
  void draw(Picture& p, const Batch& b) {
    Target on(r.renderer_, p.texture);
    r.drawBatch(b);
  }
  void batch(const Batch& b) { r.drawBatch(b); }
  void show(const Picture& p, float alpha) {
    SDL_SetTextureAlphaMod(p.texture,
                           static_cast<uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255 + 0.5f));
    SDL_RenderCopy(r.renderer_, p.texture, nullptr, nullptr);
  }
  // Draws into a picture for as long as it lives, then where it drew before.
  struct Target {
    SDL_Renderer* renderer;
    SDL_Texture* previous;
    Target(SDL_Renderer* to, SDL_Texture* texture)
        : renderer(to), previous(SDL_GetRenderTarget(to)) {
      if (previous != texture) SDL_SetRenderTarget(renderer, texture);
    }
    ~Target() {
      if (SDL_GetRenderTarget(renderer) != previous) SDL_SetRenderTarget(renderer, previous);
    }
  };
};

namespace {

void startImageLoaders() {
  static std::once_flag once;
  std::call_once(once, [] {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  });
}

SDL_BlendMode sdlBlend(BlendMode mode) {
  return mode == BlendMode::Multiply ? SDL_BLENDMODE_MUL : SDL_BLENDMODE_BLEND;
}

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Calls f(c) for each upright rectangle of two triangles, its four corners c[0..3] in the
// order the draw builder makes them; at(vertex) gives a vertex's position.
template <class V, class At, class F>
void forEachUprightQuad(V* v, size_t count, const std::vector<int>& indices, At at, F f) {
  constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (size_t i = 0; i + 6 <= indices.size(); i += 6) {
    const int base = indices[i];
    if (base < 0 || static_cast<size_t>(base) + 4 > count) continue;
    bool quad = true;
    for (int k = 0; k < 6 && quad; ++k) quad = indices[i + k] == base + kQuad[k];
    if (!quad) continue;
    V* c = &v[static_cast<size_t>(base)];
    const auto [x0, y0] = at(c[0]);
    const auto [x1, y1] = at(c[1]);
    const auto [x2, y2] = at(c[2]);
    const auto [x3, y3] = at(c[3]);
    if (y0 == y1 && x1 == x2 && y2 == y3 && x3 == x0) f(c);
  }
}

// SDL's software renderer draws an upright rectangle of two triangles as a copy to whole
// pixels, its start and its size each rounded down: a picture ending at 725.33 and the
// strip beyond it starting there leave row 724 bare (the logo at 1024 x 768), and a badge
// at -0.00002 moves a row. Upright rectangles are put on whole pixels first, so that
// edges that meet still meet.
void toWholePixels(std::vector<SDL_Vertex>& v, const std::vector<int>& indices) {
  auto at = [](const SDL_Vertex& p) { return std::pair{p.position.x, p.position.y}; };
  forEachUprightQuad(v.data(), v.size(), indices, at, [](SDL_Vertex* c) {
    for (int k = 0; k < 4; ++k) {
      c[k].position.x = std::round(c[k].position.x);
      c[k].position.y = std::round(c[k].position.y);
    }
  });
}

// Whether SDL's software renderer copies a picture of this batch scaled: it then samples
// from the corner of what it draws, so a copy cut by a clip rectangle takes other texels
// than the whole copy does.
bool scaledCopy(const Batch& b, int textureWidth, int textureHeight) {
  if (textureWidth <= 1 && textureHeight <= 1) return false;  // every texel the same
  bool scaled = false;
  auto at = [](const Vertex& p) { return std::pair{p.x, p.y}; };
  forEachUprightQuad(b.vertices.data(), b.vertices.size(), b.indices, at, [&](const Vertex* c) {
    const float w = std::round(c[2].x) - std::round(c[0].x);
    const float h = std::round(c[2].y) - std::round(c[0].y);
    const float texelsW = (c[2].u - c[0].u) * textureWidth;
    const float texelsH = (c[2].v - c[0].v) * textureHeight;
    scaled = scaled || std::abs(std::abs(w) - std::abs(texelsW)) > 0.01f ||
             std::abs(std::abs(h) - std::abs(texelsH)) > 0.01f;
  });
  return scaled;
}

}  // namespace

SdlRenderer::SdlRenderer() { startImageLoaders(); }

SdlRenderer::~SdlRenderer() {
  reader_.reset();
  layers_.clear();
  textures_.clear();
  fonts_.reset();
  if (white_) SDL_DestroyTexture(white_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, std::string* why) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->window_ = window;
  r->renderer_ = SDL_CreateRenderer(
      window, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!r->renderer_) {
    log::info(std::string("window: no accelerated renderer (") + SDL_GetError() +
              "); drawing in software");
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  } else if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
             !(asked && *asked) && drawsWithSoftwareGl(r->renderer_)) {
    // A GL that draws on the CPU costs three times what SDL's own software renderer does
    // for the same frames; a driver asked for by name is kept.
    log::info("window: the GL draws in software (" + currentGlRenderer() +
              "); drawing with SDL's software renderer");
    SDL_DestroyRenderer(r->renderer_);
    // Nor is the window's picture shown through that GL (SDL's default where there is
    // one), which costs more than all of the drawing: it goes to the display as it is.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->renderer_) {
    if (why) *why = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  r->software_ = isSoftware(r->renderer_);
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height, bool lazy,
                                                    std::string* why) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->lazy_ = lazy;
  // ARGB8888: the format SDL's software blitters and blenders are fastest in.
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    if (why) *why = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
    return nullptr;
  }
  r->software_ = true;
  return r;
}

int SdlRenderer::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

std::string SdlRenderer::driverName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

SDL_Surface* SdlRenderer::surfaceOf(const Recipe& recipe) {
  switch (recipe.kind) {
    case Recipe::Kind::File:
      return loadRgbaSurface(recipe.path);
    case Recipe::Kind::Text:
      if (!fonts_) fonts_ = std::make_unique<Fonts>();
      return fonts_->render(recipe.text, recipe.pixelSize, recipe.colour, recipe.wrapWidth,
                            recipe.bold);
    case Recipe::Kind::Pixels: {
      const Pixels& p = *recipe.pixels;
      SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
      if (!s) return nullptr;
      const size_t row = static_cast<size_t>(p.width) * 4;
      for (int y = 0; y < p.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    p.rgba.data() + static_cast<size_t>(y) * row, row);
      return s;
    }
    case Recipe::Kind::Masked: {
      SDL_Surface* image = surfaceOf(*recipe.image);
      SDL_Surface* mask = image ? maskSurfaceOf(*recipe.mask) : nullptr;
      if (!mask) {
        if (image) SDL_FreeSurface(image);
        return nullptr;
      }
      applyMask(image, alphaOf(mask).data(), mask->w, mask->h);
      SDL_FreeSurface(mask);
      return image;
    }
  }
  return nullptr;
}

SDL_Surface* SdlRenderer::pictureOf(const Recipe& recipe) {
  return recipe.kind == Recipe::Kind::File ? loadPictureSurface(recipe.path) : surfaceOf(recipe);
}

SDL_Surface* SdlRenderer::maskSurfaceOf(const Recipe& recipe) {
  // A mask file without alpha masks by its brightness (see loadMaskSurface).
  return recipe.kind == Recipe::Kind::File ? readAhead(recipe.path, PictureReader::Kind::Mask)
                                           : surfaceOf(recipe);
}

void SdlRenderer::uploadInto(Texture& t, const Recipe& recipe, SDL_Surface* surface) {
  const bool rgb = surface->format->format == SDL_PIXELFORMAT_RGB888;
  t.opaque = rgb || (recipe.kind != Recipe::Kind::Text && fullyOpaque(surface));
  if (t.opaque && !rgb) {
    // Without an alpha channel: faded in or out, it takes the software renderer's blending
    // for a picture of one alpha, several times faster than the one for alpha per pixel.
    if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0)) {
      SDL_FreeSurface(surface);
      surface = rgb;
    }
  }
  t.texture = upload(renderer_, surface);
  SDL_FreeSurface(surface);
}

std::optional<TextureRef> SdlRenderer::add(std::shared_ptr<const Recipe> recipe,
                                           const std::string& file) {
  SDL_Surface* surface = pictureOf(*recipe);
  return add(std::move(recipe), file, surface);
}

std::optional<TextureRef> SdlRenderer::add(std::shared_ptr<const Recipe> recipe,
                                           const std::string& file, SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  auto t = std::make_unique<Texture>();
  t->width = surface->w;
  t->height = surface->h;
  uploadInto(*t, *recipe, surface);
  if (!t->texture) {
    log::warn("renderer: cannot make a texture of " + file + ": " + SDL_GetError());
    return std::nullopt;
  }
  t->recipe = std::move(recipe);
  return textures_.add(std::move(t), file);
}

std::optional<TextureRef> SdlRenderer::pixelsTexture(std::shared_ptr<const Pixels> pixels) {
  if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
      pixels->rgba.size() != static_cast<size_t>(pixels->width) * pixels->height * 4)
    return std::nullopt;
  return add(Recipe::ofPixels(std::move(pixels)), "pixels");
}

SDL_Surface* SdlRenderer::readPicture(const std::string& path) {
  return readAhead(path, PictureReader::Kind::Picture);
}

SDL_Surface* SdlRenderer::readAhead(const std::string& path, PictureReader::Kind kind) {
  bool asked = false;
  SDL_Surface* surface = reader_ ? reader_->take(path, kind, &asked) : nullptr;
  if (asked) return surface;
  return kind == PictureReader::Kind::Mask ? loadMaskSurface(path) : loadPictureSurface(path);
}

std::optional<TextureRef> SdlRenderer::loadTexture(const std::string& path) {
  return add(TextureRecipe::file(path), path, readPicture(path));
}

std::optional<SdlRenderer::MaskedPicture> SdlRenderer::loadMaskedTexture(const std::string& path,
                                                                         const TextureRef& mask) {
  Texture* clip = textures_.find(mask.id);
  if (!clip || !readMaskAlpha(*clip)) return Renderer::loadMaskedTexture(path, mask);
  SDL_Surface* surface = readPicture(path);
  if (!surface) return std::nullopt;
  // The copy to mask, converted before the picture's own pixels go to its texture.
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  auto picture = add(TextureRecipe::file(path), path, surface);
  if (!picture) {
    if (pixels) SDL_FreeSurface(pixels);
    return std::nullopt;
  }
  auto recipe = textures_.maskedRecipe(picture->id, mask.id);
  if (!pixels || !recipe) {
    if (pixels) SDL_FreeSurface(pixels);
    return MaskedPicture{*picture, maskedTexture(*picture, mask)};
  }
  applyMask(pixels, clip->maskAlpha.data(), clip->maskWidth, clip->maskHeight);
  return MaskedPicture{*picture, add(std::move(recipe), path, pixels)};
}

void SdlRenderer::prefetch(const std::string& path) {
  readerOfFiles().ahead(path, PictureReader::Kind::Picture);
}

void SdlRenderer::prefetchMask(const std::string& path) {
  readerOfFiles().ahead(path, PictureReader::Kind::Mask);
}

bool SdlRenderer::prefetched(const std::string& path) const {
  return reader_ && reader_->ready(path, PictureReader::Kind::Picture);
}

PictureReader& SdlRenderer::readerOfFiles() {
  // Made at the first file asked for: most renderers (a test's, a capture's) never are.
  // A core is left to the game and the drawing; four read a scene's pictures in about the
  // time of its largest.
  if (!reader_) {
    const size_t cores = std::max(2u, std::thread::hardware_concurrency());
    reader_ = std::make_unique<PictureReader>(std::min<size_t>(4, cores - 1), kPicturesAhead,
                                              kBytesAhead);
  }
  return *reader_;
}

std::shared_ptr<const AlphaMap> SdlRenderer::loadAlphaMap(const std::string& path) {
  SDL_Surface* s = readAhead(path, PictureReader::Kind::Mask);
  if (!s) return nullptr;
  auto map = std::make_shared<AlphaMap>();
  map->width = s->w;
  map->height = s->h;
  map->alpha = alphaOf(s);
  SDL_FreeSurface(s);
  return map;
}

bool SdlRenderer::readMaskAlpha(Texture& mask) {
  if (!mask.maskAlpha.empty()) return true;
  SDL_Surface* s = maskSurfaceOf(*mask.recipe);
  if (!s) return false;
  mask.maskAlpha = alphaOf(s);
  mask.maskWidth = s->w;
  mask.maskHeight = s->h;
  SDL_FreeSurface(s);
  return !mask.maskAlpha.empty();
}

SDL_Surface* SdlRenderer::readBack(const Texture& t) {
  if (!t.texture || t.width <= 0 || t.height <= 0) return nullptr;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, t.width, t.height);
  if (!target) return nullptr;
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, t.width, t.height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  bool ok = out && SDL_SetRenderTarget(renderer_, target) == 0;
  if (ok) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied pixel for pixel, alpha and all. As a white quad, not SDL_RenderCopy: after a
    // picture without an alpha channel has been drawn faded, SDL's software renderer copies
    // it with the alpha of that fade (the menu's cards came out translucent in a window).
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex corners[] = {{{0, 0}, white, {0, 0}},
                                  {{w, 0}, white, {1, 0}},
                                  {{w, h}, white, {1, 1}},
                                  {{0, h}, white, {0, 1}}};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    ok = SDL_RenderGeometry(renderer_, t.texture, corners, 4, triangles, 6) == 0 &&
         SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels,
                              out->pitch) == 0;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
  }
  SDL_DestroyTexture(target);
  if (!ok && out) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  return out;
}

SDL_Surface* SdlRenderer::copyOfTexture(TextureId id, bool* opaque) {
  const Texture* t = textures_.find(id);
  if (!t) return nullptr;
  SDL_Surface* rgba = readBack(*t);
  Uint32 format = 0;
  if (!rgba || SDL_QueryTexture(t->texture, &format, nullptr, nullptr, nullptr) != 0) {
    if (rgba) SDL_FreeSurface(rgba);
    return nullptr;
  }
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(rgba, format, 0);
  SDL_FreeSurface(rgba);
  if (opaque) *opaque = t->opaque;
  return copy;
}

SDL_Surface* SdlRenderer::copyOfLayer(uint64_t key) {
  const auto* layer = layers_.find(key);
  if (!layer || !layer->valid) return nullptr;
  const Picture& picture = layer->picture;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  const bool ok = out && SDL_SetRenderTarget(renderer_, picture.texture) == 0 &&
                  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                                       out->pitch) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  if (!ok && out) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  return out;
}

std::optional<LayerPixels> SdlRenderer::readCachedLayer(uint64_t key) {
  const auto* layer = layers_.find(key);
  if (!layer || !layer->valid) return std::nullopt;
  const Picture& picture = layer->picture;
  LayerPixels out = LayerPixels::sizedFor(LayerPixels::Order::BgraTopDown, picture.width,
                                          picture.height, layer->state);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  const bool ok = SDL_SetRenderTarget(renderer_, picture.texture) == 0 &&
                  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       out.bytes.data(), out.width * 4) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  if (!ok) return std::nullopt;
  return out;
}

bool SdlRenderer::giveCachedLayer(uint64_t key, const LayerPixels& pixels) {
  if (!pixels.fits(LayerPixels::Order::BgraTopDown)) return false;
  LayerOps ops{*this};
  return layers_.give(key, pixels.placement, {pixels.count, pixels.stamp}, pixels.width,
                      pixels.height, ops, [&](Picture& p) {
                        return SDL_UpdateTexture(p.texture, nullptr, pixels.bytes.data(),
                                                 pixels.width * 4) == 0;
                      });
}

std::optional<TextureRef> SdlRenderer::maskedTexture(const TextureRef& image,
                                                     const TextureRef& mask) {
  auto recipe = textures_.maskedRecipe(image.id, mask.id);
  if (!recipe) return std::nullopt;
  Texture &picture = *textures_.find(image.id), &clip = *textures_.find(mask.id);
  // Made from what is already on hand: the picture's pixels read back from its texture and
  // the mask's alpha, read once for every picture it clips (decoding both files again for
  // each picture held the menu's first frame for a fifth of a second). The recipe makes it
  // again from the files when the device is lost.
  if (readMaskAlpha(clip))
    if (SDL_Surface* pixels = readBack(picture)) {
      applyMask(pixels, clip.maskAlpha.data(), clip.maskWidth, clip.maskHeight);
      return add(std::move(recipe), image.file, pixels);
    }
  return add(std::move(recipe), image.file);
}

std::optional<TextureRef> SdlRenderer::textTexture(const std::string& utf8, float pixelSize,
                                                   Colour colour, int wrapWidth, bool bold) {
  return add(TextureRecipe::ofText(utf8, pixelSize, colour, wrapWidth, bold), "");
}

void SdlRenderer::releaseTexture(TextureId id) { textures_.release(id); }

SDL_Texture* SdlRenderer::whitePixel() {
  if (!white_) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    white_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
  }
  return white_;
}

void SdlRenderer::drawBatch(const Batch& batch) {
  if (batch.vertices.empty() || batch.indices.empty()) return;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  if (batch.texture == 0 && batch.blend == BlendMode::Multiply) {
    // The software renderer multiplies only textured triangles: a white pixel stands in.
    texture = whitePixel();
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_MUL);
  } else if (batch.texture != 0) {
    const Texture* t = textures_.forBatch(batch.texture);
    if (!t) return;
    texture = t->texture;
    textureWidth = t->width;
    textureHeight = t->height;
    // An opaque picture drawn untinted covers what lies beneath: a plain copy, which the
    // software renderer does several times faster than blending.
    const bool copy = batch.blend == BlendMode::Normal && t->opaque &&
                      std::all_of(batch.vertices.begin(), batch.vertices.end(),
                                  [](const Vertex& v) { return (v.r & v.g & v.b & v.a) == 255; });
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : sdlBlend(batch.blend));
  }
  SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batch.blend));
  // SDL_Vertex and our Vertex hold the same values in a different order.
  static thread_local std::vector<SDL_Vertex> vertices;
  vertices.resize(batch.vertices.size());
  for (size_t i = 0; i < batch.vertices.size(); ++i) {
    const Vertex& v = batch.vertices[i];
    vertices[i] = SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}};
  }
  const std::vector<int>* indices = &batch.indices;
  std::optional<std::vector<int>> inRange;
  if (software_) {
    toWholePixels(vertices, batch.indices);
    if (textureWidth > 0)
      inRange =
          software_triangles::keepInRange(vertices, batch.indices, textureWidth, textureHeight);
    if (inRange) indices = &*inRange;
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices->data(), static_cast<int>(indices->size()));
}

std::optional<CachedLayerState> SdlRenderer::cachedLayer(uint64_t key) const {
  return layers_.state(key);
}

size_t SdlRenderer::layerPictureCount() const { return layers_.pictureCount(); }

void SdlRenderer::drawList(const DrawList& list, bool forScreen) {
  const Colour bg = list.background;
  // Drawn over premultiplied colour: see capture().
  SDL_SetRenderDrawColor(renderer_, static_cast<uint8_t>(bg.r * bg.a / 255),
                         static_cast<uint8_t>(bg.g * bg.a / 255),
                         static_cast<uint8_t>(bg.b * bg.a / 255), bg.a);
  SDL_RenderClear(renderer_);
  int w = 0, h = 0;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (target)
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  else
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  LayerOps ops{*this};
  layers_.draw(list, forScreen, w, h, ops);
}

void SdlRenderer::render(const DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The window keeps showing a frame that nothing has changed: at rest the game costs
  // no drawing at all. (A list that adds nothing to a cached layer leaves its picture alone.)
  if (screen_.showsAlready(list, w, h)) return;
  // New objects go into their layers now, even when the frame itself waits: a lazy
  // frame that is never drawn still leaves its paint in the picture.
  LayerOps ops{*this};
  layers_.update(list, w, h, ops);
  if (lazy_) {
    screen_.keep(list);
    frameDrawn_ = false;
    return;
  }
  if (window_ && drawOnKeptPicture(list, w, h)) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(kept_->texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, kept_->texture, nullptr, nullptr);
  } else {
    SDL_SetRenderTarget(renderer_, nullptr);
    drawList(list, true);
  }
  SDL_RenderPresent(renderer_);
  if (window_) {
    screen_.shown(list, w, h);
    ++framesPresented_;
  }
}

bool SdlRenderer::drawOnKeptPicture(const DrawList& list, int w, int h) {
  LayerOps ops{*this};
  if (!kept_) kept_ = std::make_unique<Picture>();
  if (!ops.fits(*kept_, w, h)) {
    keptShowsLast_ = false;
    if (!ops.make(*kept_, w, h)) return false;
  }
  auto drawnWhole = [this](const Batch& b) {
    const Texture* t = software_ && b.texture ? textures_.find(b.texture) : nullptr;
    return t && scaledCopy(b, t->width, t->height);
  };
  const auto rects = keptShowsLast_ ? damagedRects(screen_.last(), list, w, h, drawnWhole)
                                    : std::vector<PixelRect>{{0, 0, w, h}};
  SDL_SetRenderTarget(renderer_, kept_->texture);
  for (const auto& r : rects) pixelsRedrawn_ += static_cast<uint64_t>(r.area());
  if (rects.size() == 1 && rects[0] == PixelRect{0, 0, w, h}) {
    drawList(list, true);
  } else {
    // Each rectangle drawn as the whole frame is, every pixel outside it left alone.
    const Colour bg = list.background;
    for (const auto& r : rects) {
      const SDL_Rect clip{r.x, r.y, r.width, r.height};
      SDL_RenderSetClipRect(renderer_, &clip);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, static_cast<uint8_t>(bg.r * bg.a / 255),
                             static_cast<uint8_t>(bg.g * bg.a / 255),
                             static_cast<uint8_t>(bg.b * bg.a / 255), bg.a);
      SDL_RenderFillRect(renderer_, &clip);
      layers_.draw(list, true, w, h, ops);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  keptShowsLast_ = true;
  return true;
}

std::optional<Pixels> SdlRenderer::capture(const DrawList& list) {
  int w = list.pixelWidth > 0 ? list.pixelWidth : pixelWidth();
  int h = list.pixelHeight > 0 ? list.pixelHeight : pixelHeight();
  if (w <= 0 || h <= 0) return std::nullopt;
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    log::warn(std::string("renderer: cannot make a capture target: ") + SDL_GetError());
    return std::nullopt;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, target);
  drawList(list, false);
  auto p = readTarget(w, h);
  if (!p) log::warn(std::string("renderer: cannot read the capture: ") + SDL_GetError());
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(target);
  return p;
}

std::optional<Pixels> SdlRenderer::readFrame() {
  if (window_ && kept_ && keptShowsLast_) {  // what the window was last shown
    SDL_SetRenderTarget(renderer_, kept_->texture);
    auto p = readTarget(kept_->width, kept_->height);
    SDL_SetRenderTarget(renderer_, nullptr);
    return p;
  }
  if (window_) return capture(screen_.last());  // a window's shown frame cannot be read back
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!frameDrawn_) {
    drawList(screen_.last(), true);
    frameDrawn_ = true;
  }
  return readTarget(surface_->w, surface_->h);
}

std::optional<Pixels> SdlRenderer::readTarget(int w, int h) {
  Pixels p;
  p.width = w;
  p.height = h;
  p.rgba.resize(static_cast<size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), w * 4) != 0)
    return std::nullopt;
  // Everything is blended over a premultiplied background, so translucent pixels hold
  // premultiplied colour.
  unpremultiply(p);
  return p;
}

void SdlRenderer::targetsReset() {
  screen_.forget();
  keptShowsLast_ = false;
  layers_.loseAll();
}

void SdlRenderer::deviceReset() {
  screen_.forget();
  for (auto& [id, t] : textures_) {
    if (t->texture) SDL_DestroyTexture(t->texture);
    t->texture = nullptr;
    if (SDL_Surface* s = pictureOf(*t->recipe)) uploadInto(*t, *t->recipe, s);
  }
  // Targets made on the lost device are gone with it.
  layers_.clear();
  kept_.reset();
  keptShowsLast_ = false;
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
}

}  // namespace engine
