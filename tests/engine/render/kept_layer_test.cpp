// The pictures a renderer keeps of a cached layer, on pictures that record what was drawn
// into them: which checkpoints a frame starts from, and which it may no longer use.
#include "engine/render/kept_layer.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

// A picture records each mark drawn into it with the placement it was drawn at.
struct Picture {
  bool made = false;
  std::vector<std::pair<uint64_t, TextureId>> marks;
};

struct Ops {
  uint64_t placement = 0;  // what the layer's marks are drawn at just now
  bool fits(const Picture& p, int, int) const { return p.made; }
  bool make(Picture& p, int, int) const {
    p = Picture{true, {}};
    return true;
  }
  void clear(Picture& p) const { p.marks.clear(); }
  void copy(const Picture& from, Picture& to) const { to.marks = from.marks; }
  void draw(Picture& p, const Batch& b) const { p.marks.push_back({placement, b.texture}); }
};

Batch mark(TextureId id) {
  Batch b;
  b.texture = id;
  return b;
}

// A frame of the whole layer, marks 1..n, with a checkpoint after the first two.
CachedLayer whole(uint64_t placement, size_t n) {
  CachedLayer item;
  item.placement = placement;
  item.rebuild = true;
  item.count = n;
  item.stamp = n;
  for (size_t i = 1; i <= n; ++i) item.content.push_back(mark(static_cast<TextureId>(i)));
  item.splits = {{2, {2, 2}}};
  item.checkpoints = {{2, 2}};
  return item;
}

// A frame after marks were taken back to the first two: drawn from the checkpoint.
CachedLayer takenBackToTwo(uint64_t placement) {
  CachedLayer item;
  item.placement = placement;
  item.rebuild = false;
  item.first = 2;
  item.firstStamp = 2;
  item.count = 2;
  item.stamp = 2;
  item.checkpoints = {{2, 2}};
  return item;
}

TEST(KeptLayer, MarksTakenBackAreDrawnFromTheCheckpointAtTheirPlacement) {
  KeptLayer<Picture> layer;
  Ops ops;
  ops.placement = 1;
  ASSERT_TRUE(layer.update(whole(1, 4), 100, 100, ops));
  EXPECT_EQ(layer.pictureCount(), 2u);
  ASSERT_TRUE(layer.update(takenBackToTwo(1), 100, 100, ops));
  using Marks = std::vector<std::pair<uint64_t, TextureId>>;
  EXPECT_EQ(layer.picture.marks, (Marks{{1, 1}, {1, 2}}));

  // The window is resized: every pixel moves, the layer is drawn whole at the new
  // placement, and a checkpoint of the old one must not stand for the new one.
  ops.placement = 2;
  ASSERT_TRUE(layer.update(whole(2, 4), 100, 100, ops));
  ASSERT_TRUE(layer.update(takenBackToTwo(2), 100, 100, ops));
  EXPECT_EQ(layer.picture.marks, (Marks{{2, 1}, {2, 2}}));
}

TEST(KeptLayer, AFrameFromACheckpointItDoesNotHaveIsRefused) {
  KeptLayer<Picture> layer;
  Ops ops;
  EXPECT_FALSE(layer.update(takenBackToTwo(1), 100, 100, ops));
  ASSERT_TRUE(layer.update(whole(1, 4), 100, 100, ops));
  // Another placement without a rebuild: nothing kept can show it.
  EXPECT_FALSE(layer.update(takenBackToTwo(3), 100, 100, ops));
  EXPECT_EQ(layer.pictureCount(), 0u);
}

}  // namespace
}  // namespace engine
