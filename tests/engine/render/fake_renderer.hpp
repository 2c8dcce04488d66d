// A renderer that draws nothing: it hands out texture ids, keeps the draw lists it gets
// (and the state of their cached layers), and says what it was asked. For the engine's own tests.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine::testing {

class FakeRenderer : public Renderer {
 public:
  int pixelWidth() const override { return width; }
  int pixelHeight() const override { return height; }
  std::optional<TextureRef> loadTexture(const std::string& path) override {
    loads.push_back(path);
    if (path.find("missing") != std::string::npos || broken.count(path)) return std::nullopt;
    const bool twin = path.find("@2x") != std::string::npos;
    return TextureRef{++next, twin ? 200 : 100, twin ? 100 : 50, path};
  }
  void prefetch(const std::string& path) override { prefetches.push_back(path); }
  // A file prefetched counts as read once the test puts it in `read`.
  bool prefetched(const std::string& path) const override { return read.count(path) > 0; }
  std::shared_ptr<const AlphaMap> loadAlphaMap(const std::string&) override {
    auto m = std::make_shared<AlphaMap>();
    m->width = 2;
    m->height = 1;
    m->alpha = {255, 0};
    return m;
  }
  std::optional<TextureRef> maskedTexture(const TextureRef& image, const TextureRef&) override {
    ++maskedMade;
    TextureRef t = image;
    t.id = ++next;
    return t;
  }
  std::optional<TextureRef> textTexture(const std::string& s, float size, Colour, int,
                                        bool) override {
    return TextureRef{++next, static_cast<int>(s.size() * size / 2), static_cast<int>(size), ""};
  }
  void releaseTexture(TextureId id) override { released.push_back(id); }
  // Keeps cached layers as a renderer with target textures would: what a frame brought.
  std::optional<CachedLayerState> cachedLayer(uint64_t key) const override {
    auto it = layers.find(key);
    if (it == layers.end()) return std::nullopt;
    return it->second;
  }
  void render(const DrawList& list) override {
    ++frames;
    last = list;
    layers.clear();
    for (const auto& item : list.items)
      if (item.type == DrawItem::Type::Cached) layers[item.cached.key] = item.cached.state();
  }
  std::optional<Pixels> capture(const DrawList& list) override {
    captured = list;
    return Pixels{list.pixelWidth, list.pixelHeight,
                  std::vector<uint8_t>(size_t(list.pixelWidth) * list.pixelHeight * 4)};
  }
  std::optional<Pixels> readFrame() override { return std::nullopt; }

  int width = 960, height = 640;
  TextureId next = 0;
  int maskedMade = 0, frames = 0;
  std::vector<std::string> loads, prefetches;
  std::set<std::string> broken;  // paths that exist but do not decode
  std::set<std::string> read;    // paths prefetched and read by now
  std::vector<TextureId> released;
  DrawList last, captured;
  std::map<uint64_t, CachedLayerState> layers;
};

}  // namespace engine::testing
