/*
 * Turns an engine draw list into SDL calls and replays them on a software renderer, timing only
 * the replay. prepare() converts batches through callOf(), which gets its textures from picture(),
 * and creates a target texture for each new paint layer; frame() then issues the finished calls.
 * Textures and targets stay cached in the object, and a prepared frame refers to them by pointer
 * or key, so it must be drawn by the BareSdl that prepared it, while that object lives. Layer
 * targets carry paint from one frame to the next, so frames should be drawn in the order of their
 * lists.
 */
#include "bench/support/bare_sdl.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "bench/support/timed_renderer.hpp"

namespace bench {

namespace {
SDL_BlendMode blendOf(engine::BlendMode mode) {
  return mode == engine::BlendMode::Multiply ? SDL_BLENDMODE_MUL : SDL_BLENDMODE_BLEND;
}
}  // namespace

Primitives primitivesOf(const engine::DrawList& list) {
  Primitives p;
  auto add = [&](const engine::Batch& b) {
    // Counts come from indices: 12 of them are two quads when textured (six each), but four
    // triangles when not (three each).
    if (b.texture != 0)
      p.texturedQuads += b.indices.size() / 6;
    else
      p.triangles += b.indices.size() / 3;
  };
  for (const auto& item : list.items) {
    if (item.type == engine::DrawItem::Type::Batch) {
      add(item.batch);
      continue;
    }
    for (const auto& b : item.cached.content) add(b);
    ++p.texturedQuads;  // the layer's picture on the screen
  }
  return p;
}

BareSdl::BareSdl(int width, int height, engine::SdlRenderer& game)
    : game_(game), width_(width), height_(height) {
  SDL_Init(0);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // A failed surface leaves renderer_ null as well, so this one test covers both steps.
  if (!renderer_) throw std::runtime_error(std::string("bare SDL: ") + SDL_GetError());
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  // With every byte 0xFF the value means opaque white in any channel order, and sampling it leaves
  // the vertex colour unchanged.
  SDL_FillRect(white, nullptr, 0xFFFFFFFF);
  white_ = SDL_CreateTextureFromSurface(renderer_, white);
  SDL_FreeSurface(white);
  SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_MUL);
}

// Textures belong to the renderer and the renderer draws into the surface, so they are released in
// that order.
BareSdl::~BareSdl() {
  for (auto& [id, p] : pictures_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  for (auto& [key, t] : layers_) SDL_DestroyTexture(t);
  if (white_) SDL_DestroyTexture(white_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

const BareSdl::Picture* BareSdl::picture(engine::TextureId id) {
  auto it = pictures_.find(id);
  if (it != pictures_.end()) return it->second.texture ? &it->second : nullptr;
  // The entry is made before the copy is tried, so a failure is remembered too and the game is not
  // asked again for that id.
  Picture& p = pictures_[id];
  if (SDL_Surface* s = game_.copyOfTexture(id, &p.opaque)) {
    p.texture =
        SDL_CreateTexture(renderer_, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (p.texture) {
      SDL_UpdateTexture(p.texture, nullptr, s->pixels, s->pitch);
      SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    }
    SDL_FreeSurface(s);
  }
  return p.texture ? &p : nullptr;
}

BareSdl::Call BareSdl::callOf(const engine::Batch& b) {
  Call c;
  c.drawBlend = blendOf(b.blend);
  if (b.texture == 0 && b.blend == engine::BlendMode::Multiply) {
    c.texture = white_;
    c.textureBlend = SDL_BLENDMODE_MUL;
  } else if (b.texture != 0) {
    const Picture* p = picture(b.texture);
    if (!p) return c;  // a picture the game no longer has: nothing to draw
    c.texture = p->texture;
    // The AND of the channels is 255 only if each one is 255; a single 254 gives 254 and keeps
    // blending. Opaque, untinted pixels would replace what is beneath anyway, so copying gives the
    // same result with less work.
    const bool copy =
        b.blend == engine::BlendMode::Normal && p->opaque &&
        std::all_of(b.vertices.begin(), b.vertices.end(),
                    [](const engine::Vertex& v) { return (v.r & v.g & v.b & v.a) == 255; });
    c.textureBlend = copy ? SDL_BLENDMODE_NONE : blendOf(b.blend);
  }
  c.vertices.reserve(b.vertices.size());
  for (const auto& v : b.vertices)
    c.vertices.push_back(SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
  c.indices = b.indices;
  return c;
}

BareSdl::Frame BareSdl::prepare(const engine::DrawList& list) {
  Frame f;
  const engine::Colour bg = list.background;
  // Colour is scaled by alpha because a clear writes its value without blending: 200 at alpha 128
  // becomes 100.
  f.clear = {static_cast<uint8_t>(bg.r * bg.a / 255), static_cast<uint8_t>(bg.g * bg.a / 255),
             static_cast<uint8_t>(bg.b * bg.a / 255), bg.a};
  for (const auto& item : list.items) {
    Step s;
    if (item.type == engine::DrawItem::Type::Batch) {
      s.call = callOf(item.batch);
    } else {
      s.layer = true;
      s.cached.key = item.cached.key;
      s.cached.rebuild = item.cached.rebuild;
      // Adding 0.5 rounds to nearest, so 0.5 gives 128, and the clamp keeps the result within a
      // byte.
      s.cached.alpha = static_cast<uint8_t>(std::clamp(item.cached.alpha, 0.f, 1.f) * 255 + 0.5f);
      for (const auto& b : item.cached.content) s.cached.content.push_back(callOf(b));
      if (!layers_.count(s.cached.key)) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!t) throw std::runtime_error(std::string("bare SDL: ") + SDL_GetError());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        layers_[s.cached.key] = t;
        // A layer first seen part-way: its picture so far, as the game holds it.
        if (!item.cached.rebuild)
          if (SDL_Surface* kept = game_.copyOfLayer(item.cached.key)) {
            SDL_UpdateTexture(t, nullptr, kept->pixels, kept->pitch);
            SDL_FreeSurface(kept);
          }
      }
    }
    f.steps.push_back(std::move(s));
  }
  return f;
}

void BareSdl::draw(const Call& c) {
  // Also skips the call callOf() returns for a lost picture, which has no indices.
  if (c.indices.empty()) return;
  // The blend mode is state kept on the shared texture, and one picture may be copied in one call
  // and blended in the next, so it is set each time.
  if (c.texture) SDL_SetTextureBlendMode(c.texture, c.textureBlend);
  SDL_SetRenderDrawBlendMode(renderer_, c.drawBlend);
  SDL_RenderGeometry(renderer_, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                     c.indices.data(), static_cast<int>(c.indices.size()));
}

double BareSdl::frame(const Frame& f) {
  const auto t0 = Clock::now();
  SDL_SetRenderDrawColor(renderer_, f.clear.r, f.clear.g, f.clear.b, f.clear.a);
  SDL_RenderClear(renderer_);
  for (const auto& s : f.steps) {
    if (!s.layer) {
      draw(s.call);
      continue;
    }
    SDL_Texture* target = layers_.at(s.cached.key);
    // An unchanged layer skips the target switch and reuses its kept picture.
    if (s.cached.rebuild || !s.cached.content.empty()) {
      SDL_SetRenderTarget(renderer_, target);
      if (s.cached.rebuild) {
        // Cleared to full transparency, so that what lies below the layer shows between its marks.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
      }
      for (const auto& c : s.cached.content) draw(c);
      SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_SetTextureAlphaMod(target, s.cached.alpha);
    SDL_RenderCopy(renderer_, target, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  // The clock is read after presenting, since SDL may queue draw calls until then.
  return msBetween(t0, Clock::now());
}

}  // namespace bench
