/*
 * Remembers the last frame in a reduced form and answers whether a new one would change the
 * screen. Batches are copied whole, while cached layers keep only what identifies and places their
 * picture. That reduced list is what sameFrame later takes as its first argument, so showsAlready
 * can be true only after shown has run.
 */
#include "engine/render/shown_frame.hpp"

#include <algorithm>

#include "engine/render/same_frame.hpp"

namespace engine {

DrawList withoutLayerContent(const DrawList& list) {
  DrawList kept;
  kept.background = list.background;
  kept.pixelWidth = list.pixelWidth;
  kept.pixelHeight = list.pixelHeight;
  kept.items.reserve(list.items.size());
  for (const auto& item : list.items) {
    if (item.type == DrawItem::Type::Batch) {
      kept.items.push_back(item);
      continue;
    }
    DrawItem shown;
    shown.type = DrawItem::Type::Cached;
    // The picture as it is: nothing to draw, nothing to keep anew.
    shown.cached.key = item.cached.key;
    shown.cached.placement = item.cached.placement;
    shown.cached.stamp = shown.cached.firstStamp = item.cached.stamp;
    // first equal to count leaves an empty range, so drawing this list again adds nothing to the
    // picture.
    shown.cached.first = shown.cached.count = item.cached.count;
    shown.cached.rebuild = false;
    shown.cached.alpha = item.cached.alpha;
    shown.cached.checkpoints = item.cached.checkpoints;
    kept.items.push_back(std::move(shown));
  }
  return kept;
}

bool keptPictureShows(const std::optional<CachedLayerState>& held, const CachedLayer& cached) {
  return !cached.rebuild && held && held->placement == cached.placement &&
         held->stamp == cached.stamp && held->count == cached.count;
}

void unpremultiply(Pixels& p) {
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    const uint8_t a = p.rgba[i + 3];
    // Opaque pixels need no change, and zero alpha would divide by zero.
    if (a == 255 || a == 0) continue;
    // The division rounds down: 64 at alpha 128 gives 127. A colour above its alpha would overflow
    // the byte, 130 at alpha 128 giving 258, hence the cap at 255.
    for (int c = 0; c < 3; ++c)
      p.rgba[i + c] = static_cast<uint8_t>(std::min(255, p.rgba[i + c] * 255 / a));
  }
}

bool ScreenFrame::showsAlready(const DrawList& list, int w, int h) const {
  return onScreen_ && w == width_ && h == height_ && sameFrame(last_, list);
}

void ScreenFrame::shown(const DrawList& list, int w, int h) {
  last_ = withoutLayerContent(list);
  onScreen_ = true;
  width_ = w;
  height_ = h;
}

}  // namespace engine
