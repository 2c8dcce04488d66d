// The SDL renderer on an offscreen surface, drawing every frame (not lazily), that notes
// when each frame's drawing starts and ends, and keeps a frame's draw list when asked.
#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/sdl/sdl_renderer.hpp"

namespace bench {

using Clock = std::chrono::steady_clock;
inline double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

class TimedRenderer final : public engine::Renderer {
 public:
  explicit TimedRenderer(std::unique_ptr<engine::SdlRenderer> inner) : inner_(std::move(inner)) {}
  engine::SdlRenderer& inner() { return *inner_; }

  int pixelWidth() const override { return inner_->pixelWidth(); }
  int pixelHeight() const override { return inner_->pixelHeight(); }
  std::optional<engine::TextureRef> loadTexture(const std::string& path) override {
    return timed(loading.pictures, [&] { return inner_->loadTexture(path); });
  }
  // Read ahead by the renderer underneath, as in the game: not a load until it is loaded.
  void prefetch(const std::string& path) override { inner_->prefetch(path); }
  std::shared_ptr<const engine::AlphaMap> loadAlphaMap(const std::string& path) override {
    return timed(loading.alphaMaps, [&] { return inner_->loadAlphaMap(path); });
  }
  std::optional<engine::TextureRef> maskedTexture(const engine::TextureRef& image,
                                                  const engine::TextureRef& mask) override {
    return timed(loading.masked, [&] { return inner_->maskedTexture(image, mask); });
  }
  std::optional<MaskedPicture> loadMaskedTexture(const std::string& path,
                                                 const engine::TextureRef& mask) override {
    return timed(loading.masked, [&] { return inner_->loadMaskedTexture(path, mask); });
  }
  std::optional<engine::TextureRef> textTexture(const std::string& utf8, float pixelSize,
                                                engine::Colour colour, int wrapWidth,
                                                bool bold) override {
    return timed(loading.text,
                 [&] { return inner_->textTexture(utf8, pixelSize, colour, wrapWidth, bold); });
  }
  void releaseTexture(engine::TextureId id) override { inner_->releaseTexture(id); }
  std::optional<engine::CachedLayerState> cachedLayer(uint64_t key) const override {
    return inner_->cachedLayer(key);
  }
  void render(const engine::DrawList& list) override {
    if (keep) kept.push_back(list);
    drawStart = Clock::now();
    inner_->render(list);
    drawEnd = Clock::now();
  }
  std::optional<engine::Pixels> capture(const engine::DrawList& list) override {
    return inner_->capture(list);
  }
  std::optional<engine::Pixels> readFrame() override { return inner_->readFrame(); }

  Clock::time_point drawStart, drawEnd;
  // Time spent making textures and alpha maps since the counters were last cleared, ms.
  struct Loading {
    double pictures = 0, alphaMaps = 0, masked = 0, text = 0;
    double total() const { return pictures + alphaMaps + masked + text; }
  } loading;
  bool keep = false;  // keep every frame's draw list in `kept`
  std::vector<engine::DrawList> kept;

 private:
  template <class F>
  static auto timed(double& into, F&& f) -> decltype(f()) {
    const auto t0 = Clock::now();
    auto result = f();
    into += msBetween(t0, Clock::now());
    return result;
  }
  std::unique_ptr<engine::SdlRenderer> inner_;
};

}  // namespace bench
