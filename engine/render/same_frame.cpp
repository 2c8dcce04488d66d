/*
 * Compares two draw lists and reports a difference as soon as one is found. Background and pixel
 * size come first, then the items pairwise in order, each as a batch or a cached layer. For layers
 * the arguments cannot be swapped: only the second is checked for pending work.
 */
#include "engine/render/same_frame.hpp"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

bool sameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
  // Vertex is 20 bytes of plain values without padding: comparing the bytes compares
  // every field (and tells -0 from 0, which only costs a frame drawn once more).
  static_assert(sizeof(Vertex) == 4 * sizeof(float) + 4);
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0);
}

bool sameBatch(const Batch& a, const Batch& b) {
  return a.texture == b.texture && a.blend == b.blend && a.indices == b.indices &&
         sameVertices(a.vertices, b.vertices);
}

bool sameLayer(const CachedLayer& shown, const CachedLayer& next) {
  // With first 5 and count 8 the layer still has something to add, so the frame counts as
  // different even if key, stamp and placement agree.
  const bool addsNothing = !next.rebuild && next.content.empty() && next.first == next.count &&
                           next.splits.empty() && !next.keepShown;
  return addsNothing && shown.key == next.key && shown.placement == next.placement &&
         shown.stamp == next.stamp && shown.count == next.count && shown.alpha == next.alpha;
}

}  // namespace

bool sameItem(const DrawItem& a, const DrawItem& b) {
  if (a.type != b.type) return false;
  return a.type == DrawItem::Type::Batch ? sameBatch(a.batch, b.batch)
                                         : sameLayer(a.cached, b.cached);
}

bool sameFrame(const DrawList& shown, const DrawList& next) {
  // Both end iterators are given, so lists of unequal length compare as different instead of one
  // being read past its end.
  return shown.background == next.background && shown.pixelWidth == next.pixelWidth &&
         shown.pixelHeight == next.pixelHeight &&
         std::equal(shown.items.begin(), shown.items.end(), next.items.begin(), next.items.end(),
                    sameItem);
}

}  // namespace engine
