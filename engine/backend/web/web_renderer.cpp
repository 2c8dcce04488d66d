#include "engine/backend/web/web_renderer.hpp"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/backend/web/page_bridge.hpp"
#include "engine/backend/web/pictures.hpp"
#include "engine/backend/web/web_text.hpp"
#include "engine/core/log.hpp"
#include "engine/render/damage.hpp"

namespace engine::web {

// Owns one GL texture, so it must be destroyed while the context is current. The recipe outlives a
// lost context and is what the pixels are made from again.
struct WebRenderer::Texture {
  GLuint texture = 0;
  int width = 0, height = 0;
  std::shared_ptr<const Recipe> recipe;
  ~Texture() {
    if (texture) glDeleteTextures(1, &texture);
  }
};

// A framebuffer with a texture of its own: a cached layer's picture, a capture.
struct WebRenderer::Target {
  GLuint framebuffer = 0, texture = 0;
  int width = 0, height = 0;
  Target() = default;
  Target(Target&& o) noexcept { *this = std::move(o); }
  Target& operator=(Target&& o) noexcept {
    std::swap(framebuffer, o.framebuffer);
    std::swap(texture, o.texture);
    std::swap(width, o.width);
    std::swap(height, o.height);
    return *this;
  }
  // Leaves bound the framebuffer that was.
  bool make(int w, int h) {
    release();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    width = w;
    height = h;
    if (!ok) release();
    return ok;
  }
  void release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    framebuffer = texture = 0;
  }
  ~Target() { release(); }
};

// The drawing steps KeptLayer takes on this renderer's pictures, and those KeptLayers
// takes on the target being drawn, of width x height pixels.
struct WebRenderer::LayerOps {
  WebRenderer& r;
  int width = 0, height = 0;
  static bool fits(const Target& t, int w, int h) {
    return t.framebuffer && t.width == w && t.height == h;
  }
  static bool make(Target& t, int w, int h) { return t.make(w, h); }
  void clear(Target& t) {
    On on(t);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void copy(const Target& from, Target& to) {
    On on(to);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
    glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  void draw(Target& t, const Batch& b) {
    On on(t);
    r.drawBatch(b, t.width, t.height);
  }
  // The rectangle the scissor cuts the screen's drawing to, if any: a batch that cannot
  // reach it is not drawn at all, which spares the page and the GPU process the half
  // dozen calls of a draw that would put no pixel.
  const PixelRect* clip = nullptr;
  void batch(const Batch& b) {
    if (clip && !mayTouch(b, *clip, width, height)) return;
    r.drawBatch(b, width, height);
  }
  void show(const Target& t, float alpha) { r.drawQuad(t.texture, alpha, width, height); }
  // Draws into a target for as long as it lives, then where it drew before.
  struct On {
    GLint previous = 0;
    GLint viewport[4] = {};
    explicit On(const Target& t) {
      glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
      glGetIntegerv(GL_VIEWPORT, viewport);
      glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
      glViewport(0, 0, t.width, t.height);
    }
    ~On() {
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
      glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
  };
};

namespace {

// The #version line must be the very first in the source, so the string opens with it. Positions
// go from pixels to clip space with y flipped: in a viewport of 800 by 600, (200, 0) becomes
// (-0.5, 1) and (800, 600) becomes (1, -1).
const char* kVertexShader = R"(#version 300 es
in vec2 position;
in vec2 uv;
in vec4 colour;
uniform vec2 viewport;  // device pixels; y runs down as the draw list's does
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = uv;
  vColour = colour;
  gl_Position = vec4(position.x / viewport.x * 2.0 - 1.0, 1.0 - position.y / viewport.y * 2.0, 0.0, 1.0);
})";

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D picture;
out vec4 colour;
void main() { colour = texture(picture, vUv) * vColour; })";

// A compiled shader; 0 and why when it does not compile.
GLuint compile(GLenum type, const char* source, std::string* why) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  char text[512] = {};
  glGetShaderInfoLog(s, sizeof text, nullptr, text);
  glDeleteShader(s);
  if (why)
    *why = std::string("the WebGL context cannot compile the game's ") +
           (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + text;
  return 0;
}

// The desktop's blending: straight alpha over, and multiply that keeps the colour under
// transparent parts and the alpha of what is under it.
void setBlend(BlendMode mode) {
  if (mode == BlendMode::Multiply)
    glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// readPixels gives the bottom row first: turned to the top row first.
void flipRows(uint8_t* pixels, size_t row, int rows) {
  std::vector<uint8_t> swap(row);
  for (int y = 0; y < rows / 2; ++y) {
    uint8_t* a = pixels + y * row;
    uint8_t* b = pixels + (rows - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

Pixels readBound(int w, int h) {
  Pixels p;
  p.width = w;
  p.height = h;
  p.rgba.resize(static_cast<size_t>(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  flipRows(p.rgba.data(), static_cast<size_t>(w) * 4, h);
  return p;
}

}  // namespace

std::unique_ptr<WebRenderer> WebRenderer::forCanvas(const std::string& selector, std::string* why) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.alpha = false;
  attrs.antialias = false;
  attrs.depth = false;
  attrs.stencil = false;
  attrs.premultipliedAlpha = false;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(selector.c_str(), &attrs);
  if (context <= 0) {
    if (why) *why = "this browser cannot draw with WebGL 2";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<WebRenderer> r(new WebRenderer());
  r->context_ = static_cast<int>(context);
  int w = 0, h = 0;
  emscripten_webgl_get_drawing_buffer_size(context, &w, &h);
  r->width_ = w;
  r->height_ = h;
  if (!r->setUp(why)) return nullptr;
  return r;
}

bool WebRenderer::setUp(std::string* why) {
  ready_ = false;
  const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, why);
  const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, why) : 0;
  program_ = glCreateProgram();
  if (vertex) glAttachShader(program_, vertex);
  if (fragment) glAttachShader(program_, fragment);
  glBindAttribLocation(program_, 0, "position");
  glBindAttribLocation(program_, 1, "uv");
  glBindAttribLocation(program_, 2, "colour");
  GLint ok = 0;
  if (vertex && fragment) {
    glLinkProgram(program_);
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok && why) {
      char text[512] = {};
      glGetProgramInfoLog(program_, sizeof text, nullptr, text);
      *why = std::string("the WebGL context cannot link the game's shaders: ") + text;
    }
  }
  // Linked or not, the program holds what it needs of them.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  if (!ok) {
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  glUseProgram(program_);
  viewportUniform_ = glGetUniformLocation(program_, "viewport");
  samplerUniform_ = glGetUniformLocation(program_, "picture");
  glUniform1i(samplerUniform_, 0);
  glGenBuffers(1, &buffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  static_assert(sizeof(Vertex) == 20,
                "the vertex layout below reads the draw list's vertices as they are");
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glEnable(GL_BLEND);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  ready_ = true;
  return true;
}

WebRenderer::~WebRenderer() {
  kept_.reset();
  layers_.clear();
  textures_.clear();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

int WebRenderer::pixelWidth() const { return width_; }
int WebRenderer::pixelHeight() const { return height_; }
void WebRenderer::setSize(int width, int height) {
  width_ = width;
  height_ = height;
}

std::optional<Pixels> WebRenderer::pixelsOf(const Recipe& recipe) {
  switch (recipe.kind) {
    case Recipe::Kind::File:
      return decodePicture(recipe.path);
    case Recipe::Kind::Text: {
      int w = 0, h = 0;
      const std::string lines =
          brokenIntoLines(recipe.text, recipe.pixelSize, recipe.wrapWidth, recipe.bold);
      uint8_t* data =
          tilly_page_text(lines.c_str(), recipe.pixelSize, recipe.colour.r, recipe.colour.g,
                          recipe.colour.b, recipe.colour.a, recipe.wrapWidth, recipe.bold, &w, &h);
      if (!data) return std::nullopt;
      Pixels p;
      p.width = w;
      p.height = h;
      p.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
      std::free(data);
      return p;
    }
    case Recipe::Kind::Pixels:
      return *recipe.pixels;
    case Recipe::Kind::Masked: {
      auto image = pixelsOf(*recipe.image);
      auto mask = !image                                    ? std::nullopt
                  : recipe.mask->kind == Recipe::Kind::File ? decodeMask(recipe.mask->path)
                                                            : pixelsOf(*recipe.mask);
      if (!mask) return std::nullopt;
      applyMask(*image, *mask);
      return image;
    }
  }
  return std::nullopt;
}

void WebRenderer::upload(Texture& t, const Pixels& p) {
  if (!t.texture) glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               p.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::optional<TextureRef> WebRenderer::pixelsTexture(std::shared_ptr<const Pixels> pixels) {
  if (!pixels || pixels->rgba.size() != static_cast<size_t>(pixels->width) * pixels->height * 4)
    return std::nullopt;
  return add(Recipe::ofPixels(std::move(pixels)), "pixels");
}

std::optional<TextureRef> WebRenderer::add(std::shared_ptr<const Recipe> recipe,
                                           const std::string& file) {
  auto pixels = pixelsOf(*recipe);
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) return std::nullopt;
  auto t = std::make_unique<Texture>();
  t->width = pixels->width;
  t->height = pixels->height;
  upload(*t, *pixels);
  t->recipe = std::move(recipe);
  return textures_.add(std::move(t), file);
}

std::optional<TextureRef> WebRenderer::loadTexture(const std::string& path) {
  return add(TextureRecipe::file(path), path);
}

std::shared_ptr<const AlphaMap> WebRenderer::loadAlphaMap(const std::string& path) {
  auto p = decodeMask(path);
  if (!p) return nullptr;
  auto map = std::make_shared<AlphaMap>();
  map->width = p->width;
  map->height = p->height;
  map->alpha.resize(static_cast<size_t>(p->width) * p->height);
  // Keeps the fourth byte of each pixel: pixel 2 takes byte 11.
  for (size_t i = 0; i < map->alpha.size(); ++i) map->alpha[i] = p->rgba[i * 4 + 3];
  return map;
}

std::optional<TextureRef> WebRenderer::maskedTexture(const TextureRef& image,
                                                     const TextureRef& mask) {
  auto recipe = textures_.maskedRecipe(image.id, mask.id);
  if (!recipe) return std::nullopt;
  return add(std::move(recipe), image.file);
}

std::optional<TextureRef> WebRenderer::textTexture(const std::string& utf8, float pixelSize,
                                                   Colour colour, int wrapWidth, bool bold) {
  return add(TextureRecipe::ofText(utf8, pixelSize, colour, wrapWidth, bold), "");
}

void WebRenderer::releaseTexture(TextureId id) { textures_.release(id); }

void WebRenderer::drawBatch(const Batch& batch, int width, int height) {
  if (batch.vertices.empty() || batch.indices.empty()) return;
  GLuint texture = white_;
  if (batch.texture != 0) {
    const Texture* t = textures_.forBatch(batch.texture);
    if (!t) return;
    texture = t->texture;
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  setBlend(batch.blend);
  glUniform2f(viewportUniform_, float(width), float(height));
  glBufferData(GL_ARRAY_BUFFER, batch.vertices.size() * sizeof(Vertex), batch.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, batch.indices.size() * sizeof(int), batch.indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                 nullptr);
}

// A picture the size of the target over all of it: a framebuffer texture's bottom row
// is its first, so it is read upside down.
void WebRenderer::drawQuad(GLuint texture, float alpha, int width, int height) {
  // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and an alpha above 1 is
  // held at 255.
  const uint8_t a = static_cast<uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255 + 0.5f);
  const float w = float(width), h = float(height);
  Batch quad;
  // Corners run clockwise from the top left; the top ones take v = 1, the texture's last row.
  quad.vertices = {{0, 0, 0, 1, 255, 255, 255, a},
                   {w, 0, 1, 1, 255, 255, 255, a},
                   {w, h, 1, 0, 255, 255, 255, a},
                   {0, h, 0, 0, 255, 255, 255, a}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  glBindTexture(GL_TEXTURE_2D, texture);
  setBlend(BlendMode::Normal);
  glUniform2f(viewportUniform_, w, h);
  glBufferData(GL_ARRAY_BUFFER, quad.vertices.size() * sizeof(Vertex), quad.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, quad.indices.size() * sizeof(int), quad.indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}

std::optional<CachedLayerState> WebRenderer::cachedLayer(uint64_t key) const {
  return layers_.state(key);
}

std::optional<LayerPixels> WebRenderer::readCachedLayer(uint64_t key) {
  const auto* layer = layers_.find(key);
  if (!layer || !layer->valid || !layer->picture.framebuffer) return std::nullopt;
  const Target& picture = layer->picture;
  // In the order readPixels gives them; given back so.
  LayerPixels out = LayerPixels::sizedFor(LayerPixels::Order::RgbaBottomUp, picture.width,
                                          picture.height, layer->state);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
  glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.bytes.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return out;
}

bool WebRenderer::giveCachedLayer(uint64_t key, const LayerPixels& pixels) {
  if (!pixels.fits(LayerPixels::Order::RgbaBottomUp)) return false;
  LayerOps ops{*this, width_, height_};
  return layers_.give(key, pixels.placement, {pixels.count, pixels.stamp}, pixels.width,
                      pixels.height, ops, [&](Target& t) {
                        glBindTexture(GL_TEXTURE_2D, t.texture);
                        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels.width, pixels.height,
                                        GL_RGBA, GL_UNSIGNED_BYTE, pixels.bytes.data());
                        return true;
                      });
}

void WebRenderer::drawList(const DrawList& list, bool forScreen, int width, int height,
                           const PixelRect* clip) {
  glViewport(0, 0, width, height);
  const Colour bg = list.background;
  // Drawn over premultiplied colour, as the desktop draws: see capture().
  glClearColor(bg.r * bg.a / 255 / 255.f, bg.g * bg.a / 255 / 255.f, bg.b * bg.a / 255 / 255.f,
               bg.a / 255.f);
  glClear(GL_COLOR_BUFFER_BIT);
  LayerOps ops{*this, width, height};
  ops.clip = clip;
  layers_.draw(list, forScreen, width, height, ops);
}

void WebRenderer::render(const DrawList& list) {
  // Nothing drawn, nothing presented: the canvas keeps showing its frame and the browser
  // composites nothing new (a canvas that is not drawn in an animation frame is not
  // cleared, whatever preserveDrawingBuffer says).
  if (!ready_ || screen_.showsAlready(list, width_, height_)) return;
  LayerOps ops{*this, width_, height_};
  layers_.update(list, width_, height_, ops);
  const auto rects = drawOnKeptPicture(list);
  if (!rects || presentWhole_ || !showPatches(*rects)) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (rects) {
      // Copied as it is: the canvas has no alpha to blend with.
      glViewport(0, 0, width_, height_);
      glDisable(GL_BLEND);
      drawQuad(kept_->texture, 1, width_, height_);
      glEnable(GL_BLEND);
    } else {
      drawList(list, true, width_, height_);
    }
    tilly_page_patches_clear(width_, height_);
    presentWhole_ = false;
  }
  screen_.shown(list, width_, height_);
  ++framesPresented_;
}

// Every frame presented on the WebGL canvas is a new picture of the whole canvas for the
// browser to take and composite, however little of it was drawn: on a GPU drawn by the
// CPU that costs as much as a page clearing its canvas every frame. A frame that changed
// only in small rectangles is shown instead as patches of those pixels over the canvas,
// which the browser composites as only what changed; past a quarter of the screen the
// pixels read back cost more than a present.
bool WebRenderer::showPatches(const std::vector<PixelRect>& rects) {
  long area = 0;
  for (const auto& r : rects) area += r.area();
  if (area * 4 > static_cast<long>(width_) * height_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, kept_->framebuffer);
  bool shown = true;
  for (const auto& r : rects) {
    const size_t row = static_cast<size_t>(r.width) * 4;
    patch_.resize(row * r.height);
    glReadPixels(r.x, height_ - r.y - r.height, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 patch_.data());
    flipRows(patch_.data(), row, r.height);
    // The canvas shows colour without alpha; the patches lie over it opaque.
    for (size_t i = 3; i < patch_.size(); i += 4) patch_[i] = 255;
    if (!tilly_page_patch(patch_.data(), r.x, r.y, r.width, r.height, width_, height_)) {
      shown = false;
      break;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return shown;
}

std::optional<std::vector<PixelRect>> WebRenderer::drawOnKeptPicture(const DrawList& list) {
  const int w = width_, h = height_;
  if (!kept_) kept_ = std::make_unique<Target>();
  if (!LayerOps::fits(*kept_, w, h)) {
    keptShowsLast_ = false;
    if (!kept_->make(w, h)) return std::nullopt;
  }
  const std::vector<PixelRect> whole{{0, 0, w, h}};
  auto rects = keptShowsLast_ ? damagedRects(screen_.last(), list, w, h) : whole;
  glBindFramebuffer(GL_FRAMEBUFFER, kept_->framebuffer);
  if (rects == whole) {
    drawList(list, true, w, h);
  } else if (!rects.empty()) {
    // Each rectangle drawn as the whole frame is (the clear too keeps to the scissor);
    // a framebuffer's rows run up from its last, the list's down from its first.
    glEnable(GL_SCISSOR_TEST);
    for (const auto& r : rects) {
      glScissor(r.x, h - r.y - r.height, r.width, r.height);
      drawList(list, true, w, h, &r);
    }
    glDisable(GL_SCISSOR_TEST);
  }
  keptShowsLast_ = true;
  return rects;
}

std::optional<Pixels> WebRenderer::drawToPixels(const DrawList& list, bool forScreen) {
  const int w = list.pixelWidth > 0 ? list.pixelWidth : width_;
  const int h = list.pixelHeight > 0 ? list.pixelHeight : height_;
  if (w <= 0 || h <= 0) return std::nullopt;
  Target target;
  if (!target.make(w, h)) {
    log::warn("renderer: cannot make a capture target");
    return std::nullopt;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  drawList(list, forScreen, w, h);
  // Must read while the target is still bound; it is deleted on return.
  Pixels p = readBound(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  // Everything is blended over a premultiplied background, so translucent pixels hold
  // premultiplied colour.
  unpremultiply(p);
  return p;
}

std::optional<Pixels> WebRenderer::capture(const DrawList& list) {
  return drawToPixels(list, false);
}

std::optional<Pixels> WebRenderer::readFrame() {
  DrawList frame = screen_.last();
  frame.pixelWidth = width_;
  frame.pixelHeight = height_;
  return drawToPixels(frame, true);
}

bool WebRenderer::contextRestored(std::string* why) {
  screen_.forget();
  presentWhole_ = true;
  keptShowsLast_ = false;
  if (kept_) kept_->framebuffer = kept_->texture = 0;
  // The lost context took every picture with it: nothing is left to delete.
  for (auto& [id, t] : textures_) t->texture = 0;
  layers_.forEachPicture([](Target& t) { t.framebuffer = t.texture = 0; });
  layers_.loseAll();
  white_ = buffer_ = indexBuffer_ = 0;
  if (!setUp(why)) return false;
  for (auto& [id, t] : textures_)
    if (auto p = pixelsOf(*t->recipe)) upload(*t, *p);
  return true;
}

}  // namespace engine::web
