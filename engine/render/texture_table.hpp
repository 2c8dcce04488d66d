// The textures a renderer has made, by the ids the draw list names them with: the same
// table on every backend, each with a texture type of its own (its API's handle, its size
// and the recipe that makes it again).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/texture_recipe.hpp"
#include "engine/render/textures.hpp"

namespace engine {

// Texture: has `width`, `height`, `recipe` and a `texture` handle that is false while
// there is none (not made, or lost with its device).
template <class Texture>
class TextureTable {
 public:
  // Keeps a texture made from a file (empty for a text) under a new id.
  TextureRef add(std::unique_ptr<Texture> t, const std::string& file) {
    TextureRef ref{next_++, t->width, t->height, file};
    textures_[ref.id] = std::move(t);
    return ref;
  }
  Texture* find(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.get();
  }
  // The texture a batch draws with; nullptr when it has been released or has no handle,
  // said once in the log: a scene that draws a released picture is a fault, but one that
  // should cost a child a missing picture, not a log full of lines.
  Texture* forBatch(TextureId id) {
    Texture* t = find(id);
    if (t && t->texture) return t;
    if (!warnedMissing_) log::warn("renderer: a batch names a released texture; it is left out");
    warnedMissing_ = true;
    return nullptr;
  }
  // The recipe of `image` clipped by `mask`; null when either is not here.
  std::shared_ptr<const TextureRecipe> maskedRecipe(TextureId image, TextureId mask) const {
    const Texture *i = find(image), *m = find(mask);
    return i && m ? TextureRecipe::masked(i->recipe, m->recipe) : nullptr;
  }
  void release(TextureId id) { textures_.erase(id); }
  void clear() { textures_.clear(); }
  size_t size() const { return textures_.size(); }
  auto begin() { return textures_.begin(); }
  auto end() { return textures_.end(); }

 private:
  std::map<TextureId, std::unique_ptr<Texture>> textures_;
  TextureId next_ = 1;
  bool warnedMissing_ = false;
};

}  // namespace engine
