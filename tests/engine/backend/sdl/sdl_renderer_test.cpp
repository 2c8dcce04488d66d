// The SDL renderer on an offscreen surface: real pixels from draw lists, pictures, masks,
// blending, cached layers and captures.
#include "engine/backend/sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/sdl/picture_file.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

Color at(const Pixels& p, int x, int y) {
  const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  return {px[0], px[1], px[2], px[3]};
}

void expectNear(Color got, Color want, int tolerance = 2) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

// Two triangles covering [x0, x1) x [y0, y1) in device pixels.
Batch quad(float x0, float y0, float x1, float y1, Color c, TextureId texture = 0,
           BlendMode blend = BlendMode::Normal) {
  Batch b;
  b.texture = texture;
  b.blend = blend;
  b.vertices = {{x0, y0, 0, 0, c.r, c.g, c.b, c.a},
                {x1, y0, 1, 0, c.r, c.g, c.b, c.a},
                {x1, y1, 1, 1, c.r, c.g, c.b, c.a},
                {x0, y1, 0, 1, c.r, c.g, c.b, c.a}};
  b.indices = {0, 1, 2, 0, 2, 3};
  return b;
}

DrawList list(int w, int h, Color background, std::vector<Batch> batches) {
  DrawList l;
  l.background = background;
  l.pixelWidth = w;
  l.pixelHeight = h;
  for (auto& b : batches) {
    DrawItem item;
    item.batch = std::move(b);
    l.items.push_back(std::move(item));
  }
  return l;
}

DrawItem cached(uint64_t key, uint64_t version, Batch content, float alpha = 1) {
  DrawItem item;
  item.type = DrawItem::Type::Cached;
  item.cached.key = key;
  item.cached.version = version;
  item.cached.content.push_back(std::move(content));
  item.cached.alpha = alpha;
  return item;
}

struct TempFolder {
  std::string path;
  TempFolder() {
    char pattern[] = "/tmp/tilly-render-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempFolder() { fs::remove_all(path); }
};

std::string pngOf(const TempFolder& dir, const std::string& name, int w, int h, std::function<Color(int, int)> fill) {
  Pixels p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = fill(x, y);
      uint8_t* px = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
      px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
    }
  std::string path = dir.path + "/" + name;
  std::string why;
  EXPECT_TRUE(writePngFile(p, path, &why)) << why;
  return path;
}

const Color kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

TEST(SdlRenderer, DrawsARectangleWhereItIsPlaced) {
  auto r = SdlRenderer::offscreen(96, 64, true, nullptr);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->pixelWidth(), 96);
  EXPECT_EQ(r->pixelHeight(), 64);
  r->render(list(96, 64, kWhite, {quad(10, 20, 30, 40, kRed)}));
  auto frame = r->readFrame();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->width, 96);
  const std::pair<Point, Color> probes[] = {
      {{10, 20}, kRed}, {{29, 39}, kRed}, {{20, 30}, kRed}, {{9, 30}, kWhite}, {{30, 30}, kWhite},
      {{20, 19}, kWhite}, {{20, 40}, kWhite}, {{0, 0}, kWhite}, {{95, 63}, kWhite}};
  for (const auto& [p, c] : probes) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    expectNear(at(*frame, int(p.x), int(p.y)), c, 0);
  }
  // The frame read is the last one rendered.
  r->render(list(96, 64, kBlue, {}));
  expectNear(at(*r->readFrame(), 20, 30), kBlue, 0);
}

TEST(SdlRenderer, BlendsNormallyAndByMultiplying) {
  auto r = SdlRenderer::offscreen(40, 20, false, nullptr);
  ASSERT_TRUE(r);
  r->render(list(40, 20, kWhite,
                 {quad(0, 0, 20, 20, kRed),
                  // Half-transparent blue over red and over white.
                  quad(0, 0, 40, 10, Color{0, 0, 255, 128}),
                  // Multiplying a light blue over everything below.
                  quad(0, 10, 40, 20, Color{128, 128, 255, 255}, 0, BlendMode::Multiply)}));
  auto f = r->readFrame();
  ASSERT_TRUE(f);
  expectNear(at(*f, 5, 5), {127, 0, 128, 255});      // blue over red
  expectNear(at(*f, 30, 5), {127, 127, 255, 255});   // blue over white
  expectNear(at(*f, 5, 15), {128, 0, 0, 255});       // red x light blue
  expectNear(at(*f, 30, 15), {128, 128, 255, 255});  // white x light blue
}

TEST(SdlRenderer, PicturesKeepTheirPixelsAndSize) {
  TempFolder dir;
  std::string path = pngOf(dir, "checks.png", 4, 2, [](int x, int) { return x < 2 ? kRed : kBlue; });
  auto r = SdlRenderer::offscreen(40, 20, true, nullptr);
  auto t = r->loadTexture(path);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->pixelWidth, 4);
  EXPECT_EQ(t->pixelHeight, 2);
  EXPECT_EQ(t->file, path);
  EXPECT_FALSE(r->loadTexture(dir.path + "/missing.png"));
  // Drawn at ten times its size; a white tint leaves the colours as they are.
  r->render(list(40, 20, kWhite, {quad(0, 0, 40, 20, kWhite, t->id)}));
  auto f = r->readFrame();
  expectNear(at(*f, 5, 10), kRed, 40);
  expectNear(at(*f, 35, 10), kBlue, 40);
  // A released texture is left out of later frames.
  r->releaseTexture(t->id);
  r->render(list(40, 20, kWhite, {quad(0, 0, 40, 20, kWhite, t->id)}));
  expectNear(at(*r->readFrame(), 5, 10), kWhite, 0);
}

TEST(SdlRenderer, MasksCutPicturesAndGiveAlphaMaps) {
  TempFolder dir;
  std::string image = pngOf(dir, "red.png", 8, 8, [](int, int) { return kRed; });
  // The mask's left half is clear; it is stretched over the picture (8 x 8 over 4 x 2).
  std::string mask = pngOf(dir, "mask.png", 4, 2, [](int x, int) { return Color{0, 0, 0, uint8_t(x < 2 ? 0 : 255)}; });
  auto r = SdlRenderer::offscreen(8, 8, true, nullptr);
  auto masked = r->maskedTexture(*r->loadTexture(image), *r->loadTexture(mask));
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked->pixelWidth, 8);
  r->render(list(8, 8, kWhite, {quad(0, 0, 8, 8, kWhite, masked->id)}));
  auto f = r->readFrame();
  expectNear(at(*f, 1, 4), kWhite, 0);
  expectNear(at(*f, 6, 4), kRed, 0);

  auto alpha = r->loadAlphaMap(mask);
  ASSERT_TRUE(alpha);
  EXPECT_EQ(alpha->width, 4);
  EXPECT_EQ(alpha->alpha, (std::vector<uint8_t>{0, 0, 255, 255, 0, 0, 255, 255}));

  // A mask without an alpha channel masks by its brightness.
  SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
  auto* px = static_cast<uint8_t*>(grey->pixels);
  px[0] = px[1] = px[2] = 0;
  px[3] = px[4] = px[5] = 255;
  const std::string greyPath = dir.path + "/grey.png";
  ASSERT_EQ(IMG_SavePNG(grey, greyPath.c_str()), 0);
  SDL_FreeSurface(grey);
  EXPECT_EQ(r->loadAlphaMap(greyPath)->alpha, (std::vector<uint8_t>{0, 255}));
  EXPECT_FALSE(r->loadAlphaMap(dir.path + "/missing.png"));
}

TEST(SdlRenderer, CachedLayersAreRedrawnOnlyWhenTheirVersionChanges) {
  auto r = SdlRenderer::offscreen(20, 10, false, nullptr);
  auto frame = [&](uint64_t version, Color paint, float alpha = 1) {
    DrawList l = list(20, 10, kWhite, {});
    l.items.push_back(cached(7, version, quad(0, 0, 10, 10, paint), alpha));
    r->render(l);
    return *r->readFrame();
  };
  expectNear(at(frame(1, kRed), 5, 5), kRed, 0);
  // Same version: the kept picture shows, whatever the content says now.
  expectNear(at(frame(1, kBlue), 5, 5), kRed, 0);
  expectNear(at(frame(2, kBlue), 5, 5), kBlue, 0);
  EXPECT_EQ(r->cachedLayerCount(), 1u);
  // Losing the render targets forces a redraw.
  r->targetsReset();
  expectNear(at(frame(2, kRed), 5, 5), kRed, 0);
  // The layer's alpha applies to the whole kept picture; its empty part stays clear.
  auto half = frame(2, kRed, 0.5f);
  expectNear(at(half, 5, 5), {255, 127, 127, 255});
  expectNear(at(half, 15, 5), kWhite, 0);
  // A layer that is no longer drawn lets its picture go.
  r->render(list(20, 10, kWhite, {}));
  EXPECT_EQ(r->cachedLayerCount(), 0u);
}

TEST(SdlRenderer, CaptureDrawsOffscreenWithStraightAlpha) {
  auto r = SdlRenderer::offscreen(64, 64, false, nullptr);
  r->render(list(64, 64, kBlue, {}));
  auto pic = r->capture(list(8, 4, Color{0, 0, 0, 0}, {quad(0, 0, 4, 4, Color{255, 0, 0, 128}), quad(4, 0, 8, 4, kRed)}));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 8);
  EXPECT_EQ(pic->height, 4);
  expectNear(at(*pic, 1, 1), {255, 0, 0, 128});
  expectNear(at(*pic, 6, 1), kRed, 0);
  // Nothing of it reached the frame.
  expectNear(at(*r->readFrame(), 1, 1), kBlue, 0);
}

TEST(SdlRenderer, TextBecomesAPictureThatWraps) {
  auto r = SdlRenderer::offscreen(64, 64, true, nullptr);
  auto line = r->textTexture("Do you like this app?", 20, kRed, 0, false);
  ASSERT_TRUE(line);
  EXPECT_GT(line->pixelWidth, 150);
  auto wrapped = r->textTexture("Do you like this app?", 20, kRed, 100, false);
  ASSERT_TRUE(wrapped);
  EXPECT_LE(wrapped->pixelWidth, 100);
  EXPECT_GE(wrapped->pixelHeight, 2 * line->pixelHeight);
  auto bold = r->textTexture("Do you like this app?", 20, kRed, 0, true);
  EXPECT_GT(bold->pixelWidth, line->pixelWidth);
  EXPECT_TRUE(r->textTexture("", 20, kRed, 0, false));
}

}  // namespace
}  // namespace engine
