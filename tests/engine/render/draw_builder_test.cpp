// Draw lists: device pixels, what is skipped, batching, blend, cached groups, capture.
#include "engine/render/draw_builder.hpp"

#include <gtest/gtest.h>

#include "engine/app/engine.hpp"
#include "tests/engine/render/fake_renderer.hpp"

namespace engine {
namespace {

struct DrawTest : ::testing::Test {
  testing::FakeRenderer renderer;
  Engine e{Backend{&renderer, nullptr, nullptr}, EngineOptions{"/assets"}};
};

TEST_F(DrawTest, RectIsAQuadInDevicePixels) {
  auto r = e.display.newRect(nullptr, 240, 160, 100, 50);
  r->setFillColor(255, 0, 0);
  r->alpha = 0.5f;
  e.stage.background = {34, 168, 255, 255};
  DrawList list = e.drawList();
  EXPECT_EQ(list.background, (Color{34, 168, 255, 255}));
  EXPECT_EQ(list.pixelWidth, 960);
  ASSERT_EQ(list.items.size(), 1u);
  const Batch& b = list.items[0].batch;
  ASSERT_EQ(b.vertices.size(), 4u);
  EXPECT_EQ(b.indices.size(), 6u);
  EXPECT_FLOAT_EQ(b.vertices[0].x, (240 - 50) * 2);
  EXPECT_FLOAT_EQ(b.vertices[2].y, (160 + 25) * 2);
  EXPECT_EQ(b.vertices[0].r, 255);
  EXPECT_EQ(b.vertices[0].g, 0);
  EXPECT_EQ(b.vertices[0].a, 128);
  EXPECT_EQ(list.triangleCount(), 2u);
}

TEST_F(DrawTest, LetterboxOffsetsShiftTheContent) {
  renderer.width = 1136;
  renderer.height = 640;
  Engine wide{Backend{&renderer, nullptr, nullptr}, EngineOptions{}};
  EXPECT_FLOAT_EQ(wide.stage.scale(), 2);
  EXPECT_FLOAT_EQ(wide.stage.screenOriginX(), -44);
  EXPECT_FLOAT_EQ(wide.stage.viewableContentWidth(), 568);
  wide.display.newRect(nullptr, 0, 0, 2, 2);
  DrawList list = wide.drawList();
  EXPECT_FLOAT_EQ(list.items.at(0).batch.vertices[0].x, (-1 + 44) * 2);
}

TEST_F(DrawTest, HiddenTransparentAndRemovedAreSkippedAndAlphaAccumulates) {
  auto g = e.display.newGroup();
  g->alpha = 0.5f;
  auto a = e.display.newRect(g.get(), 10, 10, 4, 4);
  a->alpha = 0.5f;
  auto hidden = e.display.newRect(g.get(), 10, 10, 4, 4);
  hidden->isVisible = false;
  auto clear = e.display.newRect(g.get(), 10, 10, 4, 4);
  clear->alpha = 0;
  auto gone = e.display.newRect(nullptr, 10, 10, 4, 4);
  gone->removeSelf();
  DrawList list = e.drawList();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].batch.vertices.size(), 4u);
  EXPECT_EQ(list.items[0].batch.vertices[0].a, 64);
}

TEST_F(DrawTest, SameTextureAndBlendShareABatch) {
  auto a = e.display.newImage(nullptr, "piece.png", 10, 10);
  auto b = e.display.newImage(nullptr, "piece.png", 10, 10);
  e.display.newRect(nullptr, 0, 0, 4, 4);
  e.display.newCircle(nullptr, 0, 0, 4);
  auto m = e.display.newRect(nullptr, 0, 0, 4, 4);
  m->blendMode = BlendMode::Multiply;
  DrawList list = e.drawList();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].batch.texture, a->texture()->id);
  EXPECT_EQ(list.items[0].batch.vertices.size(), 8u);
  EXPECT_EQ(list.items[1].batch.texture, 0u);  // rect and circle together
  EXPECT_GT(list.items[1].batch.indices.size(), 6u + 3 * 8);
  EXPECT_EQ(list.items[2].batch.blend, BlendMode::Multiply);
  (void)b;
}

TEST_F(DrawTest, TexturesAreSharedAndTheTwinIsNotLoadedWithoutItsFile) {
  auto a = e.display.newImage(nullptr, "piece.png", 10, 10);
  auto b = e.display.newImage(nullptr, "piece.png", 10, 10);
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_EQ(renderer.loads, (std::vector<std::string>{"/assets/piece.png"}));
  auto missing = e.display.newImage(nullptr, "missing.png", 10, 10);
  auto again = e.display.newImage(nullptr, "missing.png", 10, 10);
  EXPECT_EQ(missing->texture(), nullptr);
  EXPECT_EQ(missing->file(), "missing.png");
  a->removeSelf();
  b->removeSelf();
  a.reset();
  b.reset();
  e.display.trim();
  EXPECT_EQ(renderer.released.size(), 1u);
  EXPECT_EQ(e.display.cachedTextures(), 0u);
}

TEST_F(DrawTest, MaskedImageUsesOneMaskedTexture) {
  auto a = e.display.newImage(nullptr, "piece.png", 100, 100);
  a->x = 100;
  a->y = 100;
  e.display.setMask(*a, "mask.png");
  EXPECT_TRUE(a->hitTestMasked);
  EXPECT_TRUE(a->containsContentPoint({80, 100}));
  EXPECT_FALSE(a->containsContentPoint({120, 100}));
  e.drawList();
  DrawList list = e.drawList();
  EXPECT_EQ(renderer.maskedMade, 1);
  EXPECT_NE(list.items.at(0).batch.texture, a->texture()->id);
}

TEST_F(DrawTest, CachedGroupVersionChangesOnlyWithItsContent) {
  auto g = e.display.newGroup();
  g->cacheAsRaster = true;
  e.display.newCircle(g.get(), 50, 50, 5);
  DrawList one = e.drawList();
  DrawList two = e.drawList();
  ASSERT_EQ(one.items.size(), 1u);
  ASSERT_EQ(one.items[0].type, DrawItem::Type::Cached);
  EXPECT_EQ(one.items[0].cached.key, two.items[0].cached.key);
  EXPECT_EQ(one.items[0].cached.version, two.items[0].cached.version);
  EXPECT_FALSE(one.items[0].cached.content.empty());
  e.display.newCircle(g.get(), 60, 50, 5);
  DrawList three = e.drawList();
  EXPECT_NE(three.items[0].cached.version, two.items[0].cached.version);
  g->x = 3;
  DrawList four = e.drawList();
  EXPECT_NE(four.items[0].cached.version, three.items[0].cached.version);
}

TEST_F(DrawTest, CaptureMapsTheRectangleOntoThePicture) {
  auto g = e.display.newGroup();
  e.display.newRect(g.get(), 100, 100, 20, 20);
  e.display.newRect(nullptr, 100, 100, 20, 20);  // not in the group
  auto pixels = e.capture(*g, 90, 90, 40, 30);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 80);
  EXPECT_EQ(pixels->height, 60);
  ASSERT_EQ(renderer.captured.items.size(), 1u);
  EXPECT_FLOAT_EQ(renderer.captured.items[0].batch.vertices[0].x, 0);
  EXPECT_FLOAT_EQ(renderer.captured.items[0].batch.vertices[2].x, 40);
}

TEST_F(DrawTest, EveryStepRendersAFrame) {
  e.step();
  e.step();
  EXPECT_EQ(renderer.frames, 2);
}

}  // namespace
}  // namespace engine
