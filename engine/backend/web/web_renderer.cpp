/*
 * Turns draw lists into WebGL 2 calls and looks after the GL objects they need. A picture from a
 * file, text or a mask goes through pixelsOf() and add(), which uploads it and keeps its recipe so
 * that contextRestored() can make it again. render() first brings the cached layers up to date in
 * framebuffers of their own, then draws the list on the canvas; capture() and readFrame() send the
 * same drawList() to a temporary Target and read it back. All drawing shares one program, one pair
 * of buffers and the current framebuffer binding, so the order of binds matters.
 */
#include "engine/backend/web/web_renderer.hpp"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/backend/web/page_bridge.hpp"
#include "engine/backend/web/pictures.hpp"
#include "engine/backend/web/web_text.hpp"
#include "engine/core/log.hpp"
#include "engine/render/shown_frame.hpp"
#include "engine/render/kept_layer.hpp"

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
  // Swapping leaves the old GL names with the source, whose destructor deletes them, so no name
  // has two owners.
  Target& operator=(Target&& o) noexcept {
    std::swap(framebuffer, o.framebuffer);
    std::swap(texture, o.texture);
    std::swap(width, o.width);
    std::swap(height, o.height);
    return *this;
  }
  // Replaces whatever the target held. It ends with framebuffer 0 bound, whether it succeeds or
  // not, so a caller that wants to draw here has to bind the target afterwards.
  bool make(int w, int h) {
    release();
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
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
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

struct WebRenderer::Layer : KeptLayer<WebRenderer::Target> {};

// The drawing steps KeptLayer takes on this renderer's pictures.
struct WebRenderer::LayerOps {
  WebRenderer& r;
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
    // On has bound the target for both reading and drawing; moving just the read side to the
    // source makes the blit go from one to the other.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
    glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  void draw(Target& t, const Batch& b) {
    On on(t);
    r.drawBatch(b, t.width, t.height);
  }
  // Draws into a target for as long as it lives, then where it drew before.
  struct On {
    GLint previous = 0;
    explicit On(const Target& t) {
      glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
      glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
      glViewport(0, 0, t.width, t.height);
    }
    // Brings back the framebuffer but not the viewport: whoever draws next at another size must
    // set it, as drawList() does.
    ~On() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous)); }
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

// A shader that fails is returned all the same after its log is written; the link then fails,
// which is how setUp() finds out.
GLuint compile(GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[512] = {};
    glGetShaderInfoLog(s, sizeof text, nullptr, text);
    log::warn(std::string("renderer: a shader does not compile: ") + text);
  }
  return s;
}

// The desktop's blending: straight alpha over, and multiply that keeps the colour under
// transparent parts and the alpha of what is under it.
void setBlend(BlendMode mode) {
  if (mode == BlendMode::Multiply)
    glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// readPixels gives the bottom row first.
Pixels readBound(int w, int h) {
  Pixels p;
  p.width = w;
  p.height = h;
  p.rgba.resize(static_cast<size_t>(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from both ends towards the middle: with h = 5, rows 0 and 4, then 1 and 3, while
  // row 2 stays where it is.
  for (int y = 0; y < h / 2; ++y) {
    uint8_t* a = p.rgba.data() + y * row;
    uint8_t* b = p.rgba.data() + (h - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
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
  // Set before setUp() runs, so that on failure the destructor can destroy the context.
  r->context_ = static_cast<int>(context);
  int w = 0, h = 0;
  emscripten_webgl_get_drawing_buffer_size(context, &w, &h);
  r->width_ = w;
  r->height_ = h;
  if (!r->setUp()) {
    if (why) *why = "the WebGL context cannot compile the game's shaders";
    return nullptr;
  }
  return r;
}

bool WebRenderer::setUp() {
  program_ = glCreateProgram();
  glAttachShader(program_, compile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(program_, compile(GL_FRAGMENT_SHADER, kFragmentShader));
  // Locations take effect at the link, so they are bound before it; the attribute pointers below
  // rely on 0, 1 and 2.
  glBindAttribLocation(program_, 0, "position");
  glBindAttribLocation(program_, 1, "uv");
  glBindAttribLocation(program_, 2, "colour");
  glLinkProgram(program_);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) return false;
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
  // Each pointer remembers the buffer bound to GL_ARRAY_BUFFER at this moment, so buffer_ must be
  // bound first. Colour bytes are normalised: 255 reaches the shader as 1.0.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  // One white pixel serves batches without a texture: multiplied by it, the vertex colour comes
  // out unchanged.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glEnable(GL_BLEND);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  return true;
}

WebRenderer::~WebRenderer() {
  // Layers and textures delete GL objects in their destructors, so they go before the context;
  // left to the members' own destruction, they would come after it.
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

// Makes the pixels a recipe describes, calling itself for the parts of a masked picture, so masks
// can be nested. Nothing comes back when a part cannot be made.
std::optional<Pixels> WebRenderer::pixelsOf(const Recipe& recipe) {
  switch (recipe.kind) {
    case Recipe::Kind::File:
      return decodePicture(recipe.path);
    case Recipe::Kind::Text: {
      int w = 0, h = 0;
      const std::string lines =
          brokenIntoLines(recipe.text, recipe.pixelSize, recipe.wrapWidth, recipe.bold);
      uint8_t* data =
          tilly_page_text(lines.c_str(), recipe.pixelSize, recipe.color.r, recipe.color.g,
                          recipe.color.b, recipe.color.a, recipe.wrapWidth, recipe.bold, &w, &h);
      if (!data) return std::nullopt;
      Pixels p;
      p.width = w;
      p.height = h;
      // The page hands over a heap block of w * h * 4 bytes, copied here and then freed: 100 by 20
      // pixels are 8000 bytes.
      p.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
      std::free(data);
      return p;
    }
    case Recipe::Kind::Masked: {
      auto image = pixelsOf(*recipe.image);
      // Without an image no mask is made, so the one test below covers both failures. A mask from
      // a file goes through decodeMask(), as in loadAlphaMap(); a mask of another kind is made
      // like a picture.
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

// loadTexture(), maskedTexture() and textTexture() all end here; failed or empty pictures stop
// before an id is spent. Ids count up from 1 and are not reused, which leaves 0 to mean no texture
// in a batch.
std::optional<TextureRef> WebRenderer::add(std::shared_ptr<const Recipe> recipe,
                                           const std::string& file) {
  auto pixels = pixelsOf(*recipe);
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) return std::nullopt;
  auto t = std::make_unique<Texture>();
  t->width = pixels->width;
  t->height = pixels->height;
  upload(*t, *pixels);
  t->recipe = std::move(recipe);
  TextureRef ref{nextId_++, t->width, t->height, file};
  textures_[ref.id] = std::move(t);
  return ref;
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
  auto i = textures_.find(image.id), m = textures_.find(mask.id);
  if (i == textures_.end() || m == textures_.end()) return std::nullopt;
  // Combines the recipes, not the uploaded textures, so the result can still be remade after
  // either source has been released.
  auto recipe = TextureRecipe::masked(i->second->recipe, m->second->recipe);
  return add(std::move(recipe), image.file);
}

std::optional<TextureRef> WebRenderer::textTexture(const std::string& utf8, float pixelSize,
                                                   Color color, int wrapWidth, bool bold) {
  return add(TextureRecipe::ofText(utf8, pixelSize, color, wrapWidth, bold), "");
}

void WebRenderer::releaseTexture(TextureId id) { textures_.erase(id); }

// Draws to the framebuffer bound at the time; width and height must match the viewport, because
// the shader uses them to place the vertices.
void WebRenderer::drawBatch(const Batch& batch, int width, int height) {
  if (batch.vertices.empty() || batch.indices.empty()) return;
  GLuint texture = white_;
  if (batch.texture != 0) {
    auto it = textures_.find(batch.texture);
    if (it == textures_.end() || !it->second->texture) {
      if (!warnedMissing_) log::warn("renderer: a batch names a released texture; it is left out");
      warnedMissing_ = true;
      return;
    }
    texture = it->second->texture;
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
  auto it = layers_.find(key);
  if (it == layers_.end() || !it->second->valid) return std::nullopt;
  return it->second->state;
}

bool WebRenderer::drawInto(Layer& layer, const CachedLayer& cached, int width, int height) {
  LayerOps ops{*this};
  return layer.update(cached, width, height, ops);
}

// Must run before drawList() draws the same list for the screen, which takes the pictures from
// layers_ as they are. The result of drawInto() is not checked here because drawList() tests
// validity and size itself.
void WebRenderer::updateLayers(const DrawList& list, int width, int height) {
  std::set<uint64_t> seen;
  for (const auto& item : list.items) {
    if (item.type != DrawItem::Type::Cached) continue;
    auto& slot = layers_[item.cached.key];
    if (!slot) slot = std::make_unique<Layer>();
    drawInto(*slot, item.cached, width, height);
    seen.insert(item.cached.key);
  }
  // A layer absent from this frame's list is dropped with its framebuffers, so one that returns
  // later starts from nothing.
  std::erase_if(layers_, [&](const auto& kv) { return !seen.count(kv.first); });
}

// Paints the items in order into the bound framebuffer. forScreen says that layers_ is to be used
// as it stands; otherwise a kept picture is used where keptPictureShows() accepts it, and else the
// layer is drawn into a scratch one, leaving layers_ untouched.
void WebRenderer::drawList(const DrawList& list, bool forScreen, int width, int height) {
  glViewport(0, 0, width, height);
  const Color bg = list.background;
  // Drawn over premultiplied colour, as the desktop draws: see capture().
  glClearColor(bg.r * bg.a / 255 / 255.f, bg.g * bg.a / 255 / 255.f, bg.b * bg.a / 255 / 255.f,
               bg.a / 255.f);
  glClear(GL_COLOR_BUFFER_BIT);
  for (const auto& item : list.items) {
    if (item.type == DrawItem::Type::Batch) {
      drawBatch(item.batch, width, height);
      continue;
    }
    const CachedLayer& cached = item.cached;
    const auto held = cachedLayer(cached.key);
    const bool kept = forScreen || keptPictureShows(held, cached);
    if (kept) {
      auto it = layers_.find(cached.key);
      if (it != layers_.end() && it->second->valid &&
          LayerOps::fits(it->second->picture, width, height)) {
        drawQuad(it->second->picture.texture, cached.alpha, width, height);
        continue;
      }
    } else {
      Layer scratch;
      GLint previous = 0;
      // Making the scratch target binds framebuffer 0, so the binding is saved here and put back,
      // with the viewport, before the list goes on.
      glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
      const bool drawn = drawInto(scratch, cached, width, height);
      glBindFramebuffer(GL_FRAMEBUFFER, previous);
      glViewport(0, 0, width, height);
      if (drawn) {
        drawQuad(scratch.picture.texture, cached.alpha, width, height);
        continue;
      }
    }
    // No picture to keep it in: the layer can still be seen, drawn straight.
    if (cached.rebuild)
      for (const auto& b : cached.content) drawBatch(b, width, height);
  }
}

void WebRenderer::render(const DrawList& list) {
  // Layers come first because drawing them changes the framebuffer and viewport; the canvas is
  // bound after that.
  updateLayers(list, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  drawList(list, true, width_, height_);
  // Layer content can be left out, since readFrame() draws the pictures kept in layers_.
  last_ = withoutLayerContent(list);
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
  // A copy, so last_ stays as render() left it. With forScreen set, the layers come from their
  // kept pictures rather than from content that render() has removed.
  DrawList frame = last_;
  frame.pixelWidth = width_;
  frame.pixelHeight = height_;
  return drawToPixels(frame, true);
}

void WebRenderer::contextRestored() {
  setUp();
  for (auto& [id, t] : textures_) {
    // Zeroed first so that upload() asks for a new name. If the pixels cannot be made again it
    // stays 0, and drawBatch() leaves its batches out.
    t->texture = 0;
    if (auto p = pixelsOf(*t->recipe)) upload(*t, *p);
  }
  // The lost context took every picture with it: nothing is left to delete.
  for (auto& [key, layer] : layers_) {
    // With the names at 0, release() deletes nothing and fits() fails, so an old name cannot reach
    // the new context. Done before lose(), so that a picture dropped there deletes nothing.
    layer->picture.framebuffer = layer->picture.texture = 0;
    for (auto& c : layer->checkpoints) c.picture.framebuffer = c.picture.texture = 0;
    layer->lose();
  }
}

}  // namespace engine::web
