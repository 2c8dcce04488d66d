// The pictures a renderer keeps of every cached layer a frame draws, and how a list's
// items are drawn with them: the same steps on every backend, each with its own picture
// type and drawing steps.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/render/kept_layer.hpp"
#include "engine/render/shown_frame.hpp"

namespace engine {

template <class Picture>
class KeptLayers {
 public:
  using Layer = KeptLayer<Picture>;

  // What the kept picture of a layer shows; none when there is no up-to-date one.
  std::optional<CachedLayerState> state(uint64_t key) const {
    const Layer* layer = find(key);
    if (!layer || !layer->valid) return std::nullopt;
    return layer->state;
  }
  // The kept picture of a layer when it is up to date at this size; nullptr otherwise.
  template <class Ops>
  const Picture* shown(uint64_t key, int w, int h, const Ops& ops) const {
    const Layer* layer = find(key);
    return layer && layer->valid && ops.fits(layer->picture, w, h) ? &layer->picture : nullptr;
  }
  const Layer* find(uint64_t key) const {
    auto it = layers_.find(key);
    return it == layers_.end() ? nullptr : it->second.get();
  }

  // Brings the kept pictures of a frame's cached layers up to date (Ops as KeptLayer's);
  // a layer the frame no longer draws lets its pictures go.
  template <class Ops>
  void update(const DrawList& list, int w, int h, Ops& ops) {
    std::set<uint64_t> seen;
    for (const auto& item : list.items) {
      if (item.type != DrawItem::Type::Cached) continue;
      auto& slot = layers_[item.cached.key];
      if (!slot) slot = std::make_unique<Layer>();
      slot->update(item.cached, w, h, ops);
      seen.insert(item.cached.key);
    }
    std::erase_if(layers_, [&](const auto& kv) { return !seen.count(kv.first); });
  }

  // Draws a list's items on the target the backend draws to, of w x h pixels. Ops has
  // KeptLayer's steps and two of its own on that target:
  //   void batch(const Batch&)                 blended over it
  //   void show(const Picture&, float alpha)   a picture of its size over all of it
  // forScreen: the list of a frame whose layers are up to date (update); otherwise a
  // capture, which reads a kept picture only when it shows exactly what the capture asks
  // for and changes none.
  template <class Ops>
  void draw(const DrawList& list, bool forScreen, int w, int h, Ops& ops) const {
    for (const auto& item : list.items) {
      if (item.type == DrawItem::Type::Batch) {
        ops.batch(item.batch);
        continue;
      }
      const CachedLayer& cached = item.cached;
      if (forScreen || keptPictureShows(state(cached.key), cached)) {
        if (const Picture* kept = shown(cached.key, w, h, ops)) {
          ops.show(*kept, cached.alpha);
          continue;
        }
      } else {
        Layer scratch;
        if (!cached.rebuild) startFromKept(scratch, cached, w, h, ops);
        if (scratch.update(cached, w, h, ops)) {
          ops.show(scratch.picture, cached.alpha);
          continue;
        }
      }
      // No picture to keep it in: the layer can still be seen, drawn straight.
      if (cached.rebuild)
        for (const auto& b : cached.content) ops.batch(b);
    }
  }

  // Makes a layer's kept picture one the caller fills (Ops as KeptLayer's; fill(Picture&)
  // is true when the pixels went in), showing `at` at `placement`, as its given picture.
  template <class Ops, class Fill>
  bool give(uint64_t key, uint64_t placement, LayerPicture at, int w, int h, Ops& ops,
            Fill&& fill) {
    auto layer = std::make_unique<Layer>();
    if (!ops.make(layer->picture, w, h) || !fill(layer->picture)) return false;
    layer->state = {placement, at.count, at.stamp, {}, at};
    layer->valid = true;
    layers_[key] = std::move(layer);
    return true;
  }

  // Everything the pictures show is gone (a lost device or target); the pictures stay.
  void loseAll() {
    for (auto& [key, layer] : layers_) layer->lose();
  }
  // Calls f on every picture, checkpoints included.
  template <class F>
  void forEachPicture(F&& f) {
    for (auto& [key, layer] : layers_) {
      f(layer->picture);
      for (auto& c : layer->checkpoints) f(c.picture);
    }
  }
  void clear() { layers_.clear(); }
  size_t size() const { return layers_.size(); }
  // The pictures kept, checkpoints included.
  size_t pictureCount() const {
    size_t n = 0;
    for (const auto& [key, layer] : layers_) n += layer->pictureCount();
    return n;
  }

 private:
  // A capture's own picture begins as a copy of the kept one its item draws on from (the
  // shown picture or a checkpoint), left as it is when there is none.
  template <class Ops>
  void startFromKept(Layer& scratch, const CachedLayer& cached, int w, int h, Ops& ops) const {
    const Layer* layer = find(cached.key);
    if (!layer || !layer->valid || layer->state.placement != cached.placement) return;
    const LayerPicture from{cached.first, cached.firstStamp};
    const Picture* source = layer->state.shown() == from ? &layer->picture : nullptr;
    for (const auto& c : layer->checkpoints)
      if (!source && c.at == from) source = &c.picture;
    if (!source || !ops.fits(*source, w, h) || !ops.make(scratch.picture, w, h)) return;
    ops.copy(*source, scratch.picture);
    scratch.state = {cached.placement, from.count, from.stamp, {}};
    scratch.valid = true;
  }

  std::map<uint64_t, std::unique_ptr<Layer>> layers_;
};

}  // namespace engine
