/*
 * Checks the rules by which a drawn frame is reused instead of drawn again. A draw list is
 * stripped of its layers' content, and the result must still match the picture kept for each
 * layer. That match is then tried with one property changed at a time. The last two tests cover
 * when a screen counts as showing a frame, and how premultiplied pixels are turned back.
 */
#include "engine/render/shown_frame.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A layer starting at 0 asks for a rebuild; a later start builds on marks already kept. The
// content is one empty batch whatever the count, so the two do not have to agree.
CachedLayer layerOf(size_t first, size_t count) {
  CachedLayer c;
  c.key = 3;
  c.placement = 11;
  c.stamp = 7;
  c.first = first;
  c.count = count;
  c.rebuild = first == 0;
  c.alpha = 0.5f;
  c.content.push_back(Batch{});
  return c;
}

TEST(ShownFrame, KeepsTheBatchesAndShowsEachLayerAsItsKeptPicture) {
  DrawList list;
  list.background = Colour{1, 2, 3, 255};
  list.pixelWidth = 960;
  list.pixelHeight = 640;
  DrawItem batch;
  batch.batch.texture = 9;
  list.items.push_back(batch);
  DrawItem layer;
  layer.type = DrawItem::Type::Cached;
  layer.cached = layerOf(0, 5);
  list.items.push_back(layer);

  const DrawList shown = withoutLayerContent(list);
  EXPECT_EQ(shown.background, list.background);
  EXPECT_EQ(shown.pixelWidth, 960);
  EXPECT_EQ(shown.pixelHeight, 640);
  ASSERT_EQ(shown.items.size(), 2u);
  EXPECT_EQ(shown.items[0].batch.texture, 9u);
  const CachedLayer& c = shown.items[1].cached;
  EXPECT_EQ(c.key, 3u);
  EXPECT_EQ(c.placement, 11u);
  EXPECT_EQ(c.first, 5u) << "nothing left to draw into it";
  EXPECT_EQ(c.count, 5u);
  EXPECT_EQ(c.stamp, 7u);
  // With first moved up to count, the start and end states are the same, so both stamps must be 7.
  EXPECT_EQ(c.firstStamp, 7u);
  EXPECT_FALSE(c.rebuild);
  EXPECT_TRUE(c.content.empty());
  EXPECT_FLOAT_EQ(c.alpha, 0.5f);
  EXPECT_TRUE(keptPictureShows(CachedLayerState{11, 5, 7, {}}, c));
}

TEST(ShownFrame, ACaptureReadsAKeptPictureOnlyWhenItShowsExactlyWhatIsAsked) {
  // Starting at 5 of 5 leaves rebuild false and nothing to draw. Each refused case below then
  // differs from this layer in one respect.
  const CachedLayer asked = layerOf(5, 5);
  struct Case {
    const char* what;
    std::optional<CachedLayerState> held;
    bool rebuild;
    bool reads;
  };
  for (const Case& k : {
           Case{"the same", CachedLayerState{11, 5, 7, {}}, false, true},
           Case{"none kept", std::nullopt, false, false},
           Case{"asked to draw it anew", CachedLayerState{11, 5, 7, {}}, true, false},
           Case{"moved", CachedLayerState{12, 5, 7, {}}, false, false},
           Case{"other marks", CachedLayerState{11, 5, 8, {}}, false, false},
           Case{"fewer marks", CachedLayerState{11, 4, 7, {}}, false, false},
       }) {
    CachedLayer c = asked;
    c.rebuild = k.rebuild;
    EXPECT_EQ(keptPictureShows(k.held, c), k.reads) << k.what;
  }
}

// The rule both renderers skip a frame by: only a frame the screen shows at its size,
// until its pixels may be gone.
TEST(ShownFrame, AScreenShowsAFrameAlreadyOnlyWhileItsPixelsAreThere) {
  DrawList a;
  DrawItem batch;
  batch.batch.texture = 9;
  a.items.push_back(batch);
  DrawList b = a;
  b.items[0].batch.texture = 10;

  ScreenFrame screen;
  EXPECT_FALSE(screen.showsAlready(a, 960, 640)) << "nothing shown yet";
  screen.keep(a);
  EXPECT_FALSE(screen.showsAlready(a, 960, 640)) << "kept for later, not on the screen";
  screen.shown(a, 960, 640);
  EXPECT_TRUE(screen.showsAlready(a, 960, 640));
  EXPECT_FALSE(screen.showsAlready(b, 960, 640)) << "another picture";
  EXPECT_FALSE(screen.showsAlready(a, 961, 640)) << "another size";
  EXPECT_FALSE(screen.showsAlready(a, 960, 639)) << "another size";
  screen.forget();
  EXPECT_FALSE(screen.showsAlready(a, 960, 640)) << "pixels gone";
  // Forgetting drops the claim that the screen shows the list, but the list itself stays
  // available.
  EXPECT_EQ(screen.last().items.size(), 1u);
}

TEST(ShownFrame, TranslucentPixelsComeBackToStraightAlpha) {
  Pixels p;
  p.width = 4;
  p.height = 1;
  p.rgba = {10,  20, 30, 255,   // opaque: as it is
            10,  20, 30, 0,     // clear: as it is
            64,  32, 0,  128,   // half: twice the colour
            200, 90, 0,  100};  // beyond white: white
  // Each colour becomes colour * 255 / alpha, rounded down and capped at 255: 64 at alpha 128
  // gives 127.5, so 127, and 200 at alpha 100 gives 510, so 255. Alpha 0 has nothing to divide by.
  unpremultiply(p);
  EXPECT_EQ(p.rgba, (std::vector<uint8_t>{10, 20, 30, 255, 10, 20, 30, 0, 127, 63, 0, 128, 255, 229,
                                          0, 100}));
}

}  // namespace
}  // namespace engine
