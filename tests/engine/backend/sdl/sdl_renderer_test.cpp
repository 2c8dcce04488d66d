// The SDL renderer on an offscreen surface: real pixels from draw lists, pictures, masks,
// blending, cached layers and captures.
#include "engine/backend/sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/backend/sdl/picture_file.hpp"
#include "engine/display/display.hpp"
#include "engine/display/paint_layer.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/render/draw_builder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

Colour at(const Pixels& p, int x, int y) {
  const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  return {px[0], px[1], px[2], px[3]};
}

void expectNear(Colour got, Colour want, int tolerance = 2) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

// Two triangles covering [x0, x1) x [y0, y1) in device pixels.
Batch quad(float x0, float y0, float x1, float y1, Colour c, TextureId texture = 0,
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

DrawList list(int w, int h, Colour background, std::vector<Batch> batches) {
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

// A cached layer item holding objects [first, count) of the layer; a layer's placement
// and the stamp of its marks stay the same unless a test says otherwise.
DrawItem layer(uint64_t key, size_t first, size_t count, std::vector<Batch> content,
               float alpha = 1, uint64_t stamp = 0) {
  DrawItem item;
  item.type = DrawItem::Type::Cached;
  item.cached.key = key;
  item.cached.placement = 11;
  item.cached.stamp = stamp;
  item.cached.firstStamp = stamp;
  item.cached.first = first;
  item.cached.count = count;
  item.cached.rebuild = first == 0;
  item.cached.content = std::move(content);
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

std::string pngOf(const TempFolder& dir, const std::string& name, int w, int h,
                  std::function<Colour(int, int)> fill) {
  Pixels p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Colour c = fill(x, y);
      uint8_t* px = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
      px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
    }
  std::string path = dir.path + "/" + name;
  std::string why;
  EXPECT_TRUE(writePngFile(p, path, &why)) << why;
  return path;
}

// A 2 x 1 picture without an alpha channel: a black pixel, then a white one.
std::string blackThenWhitePng(const TempFolder& dir) {
  SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
  auto* px = static_cast<uint8_t*>(grey->pixels);
  px[0] = px[1] = px[2] = 0;
  px[3] = px[4] = px[5] = 255;
  const std::string path = dir.path + "/black-then-white.png";
  EXPECT_EQ(IMG_SavePNG(grey, path.c_str()), 0);
  SDL_FreeSurface(grey);
  return path;
}

const Colour kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

TEST(SdlRenderer, DrawsARectangleWhereItIsPlaced) {
  auto r = SdlRenderer::offscreen(96, 64, true, nullptr);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->pixelWidth(), 96);
  EXPECT_EQ(r->pixelHeight(), 64);
  r->render(list(96, 64, kWhite, {quad(10, 20, 30, 40, kRed)}));
  auto frame = r->readFrame();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->width, 96);
  const std::pair<Point, Colour> probes[] = {
      {{10, 20}, kRed},   {{29, 39}, kRed},   {{20, 30}, kRed},
      {{9, 30}, kWhite},  {{30, 30}, kWhite}, {{20, 19}, kWhite},
      {{20, 40}, kWhite}, {{0, 0}, kWhite},   {{95, 63}, kWhite}};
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
                  quad(0, 0, 40, 10, Colour{0, 0, 255, 128}),
                  // Multiplying a light blue over everything below.
                  quad(0, 10, 40, 20, Colour{128, 128, 255, 255}, 0, BlendMode::Multiply)}));
  auto f = r->readFrame();
  ASSERT_TRUE(f);
  expectNear(at(*f, 5, 5), {127, 0, 128, 255});      // blue over red
  expectNear(at(*f, 30, 5), {127, 127, 255, 255});   // blue over white
  expectNear(at(*f, 5, 15), {128, 0, 0, 255});       // red x light blue
  expectNear(at(*f, 30, 15), {128, 128, 255, 255});  // white x light blue
}

TEST(SdlRenderer, PicturesKeepTheirPixelsAndSize) {
  TempFolder dir;
  std::string path =
      pngOf(dir, "checks.png", 4, 2, [](int x, int) { return x < 2 ? kRed : kBlue; });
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

// A picture read ahead is the picture loaded; several read ahead are each kept for their
// load, and one that cannot be read loads as it would without.
TEST(SdlRenderer, APictureReadAheadLoadsTheSame) {
  TempFolder dir;
  const std::string red = pngOf(dir, "red.png", 4, 2, [](int, int) { return kRed; });
  const std::string blue = pngOf(dir, "blue.png", 2, 2, [](int, int) { return kBlue; });
  auto r = SdlRenderer::offscreen(8, 8, true, nullptr);
  r->prefetch(blue);
  r->prefetch(red);  // both are kept until loaded
  const auto t = r->loadTexture(red);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->pixelWidth, 4);
  EXPECT_EQ(t->pixelHeight, 2);
  const auto b = r->loadTexture(blue);
  ASSERT_TRUE(b);
  r->render(list(8, 8, kWhite, {quad(0, 0, 4, 8, kWhite, t->id), quad(4, 0, 8, 8, kWhite, b->id)}));
  const auto f = r->readFrame();
  expectNear(at(*f, 1, 4), kRed, 0);
  expectNear(at(*f, 6, 4), kBlue, 0);
  r->prefetch(dir.path + "/missing.png");
  EXPECT_FALSE(r->loadTexture(dir.path + "/missing.png"));
  r->prefetch(red);  // still being read as the renderer goes
}

// Pictures that meet between pixels still meet: a backdrop and the strip that runs it on
// to the screen's edge leave no row of background between them, across or down.
TEST(SdlRenderer, PicturesThatMeetBetweenPixelsLeaveNoGap) {
  TempFolder dir;
  const std::string path = pngOf(dir, "red.png", 2, 2, [](int, int) { return kRed; });
  auto r = SdlRenderer::offscreen(24, 24, true, nullptr);
  const auto t = r->loadTexture(path);
  ASSERT_TRUE(t);
  r->render(list(24, 24, kWhite,
                 {quad(2, 2.6f, 20, 10.3f, kWhite, t->id), quad(2, 10.3f, 20, 21.7f, kWhite, t->id),
                  quad(20, 2.6f, 22.5f, 21.7f, kWhite, t->id)}));
  const auto f = r->readFrame();
  ASSERT_TRUE(f);
  for (int y = 3; y < 21; ++y) expectNear(at(*f, 10, y), kRed, 0);
  for (int x = 2; x < 22; ++x) expectNear(at(*f, x, 12), kRed, 0);
  expectNear(at(*f, 10, 1), kWhite, 0);
  expectNear(at(*f, 23, 12), kWhite, 0);
}

// The copies the benches' bare program draws from: the same pixels, and opaque pictures
// held without alpha as the renderer holds them, whether their file has an alpha channel
// whose every pixel is opaque, or none at all.
TEST(SdlRenderer, CopiesOfPicturesAndLayersHoldWhatItDraws) {
  TempFolder dir;
  const Colour halfBlue{0, 0, 255, 128}, kBlack{0, 0, 0, 255};
  auto halves = [&](const std::string& name, Colour right) {
    return pngOf(dir, name, 4, 2, [&](int x, int) { return x < 2 ? kRed : right; });
  };
  struct Case {
    std::string path;
    Colour left, right;
    bool opaque;
  } cases[] = {{halves("opaque.png", kBlue), kRed, kBlue, true},
               {halves("see-through.png", halfBlue), kRed, halfBlue, false},
               {blackThenWhitePng(dir), kBlack, kWhite, true}};
  auto r = SdlRenderer::offscreen(30, 10, false, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto t = r->loadTexture(c.path);
    ASSERT_TRUE(t);
    bool opaque = !c.opaque;
    SDL_Surface* copy = r->copyOfTexture(t->id, &opaque);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(opaque, c.opaque);
    EXPECT_EQ(SDL_ISPIXELFORMAT_ALPHA(copy->format->format), !c.opaque);
    EXPECT_EQ(copy->w, t->pixelWidth);
    EXPECT_EQ(copy->h, t->pixelHeight);
    auto pixel = [&](int x) {
      Uint8 red, green, blue, alpha;
      SDL_GetRGBA(static_cast<Uint32*>(copy->pixels)[x], copy->format, &red, &green, &blue, &alpha);
      return Colour{red, green, blue, alpha};
    };
    expectNear(pixel(0), c.left, 0);
    expectNear(pixel(copy->w - 1), c.right, 0);
    SDL_FreeSurface(copy);
  }
  EXPECT_EQ(r->copyOfTexture(999, nullptr), nullptr);
  // A layer's kept picture, as it is.
  DrawList l = list(30, 10, kWhite, {});
  l.items.push_back(layer(7, 0, 1, {quad(0, 0, 10, 10, kRed)}));
  r->render(l);
  SDL_Surface* kept = r->copyOfLayer(7);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->w, 30);
  const auto* row = static_cast<const Uint32*>(kept->pixels);
  EXPECT_EQ(row[5], 0xFFFF0000u);   // red, ARGB
  EXPECT_EQ(row[25], 0x00000000u);  // clear where nothing was drawn
  SDL_FreeSurface(kept);
  EXPECT_EQ(r->copyOfLayer(8), nullptr);
}

TEST(SdlRenderer, MasksCutPicturesAndGiveAlphaMaps) {
  TempFolder dir;
  std::string image = pngOf(dir, "red.png", 8, 8, [](int, int) { return kRed; });
  // The mask's left half is clear; it is stretched over the picture (8 x 8 over 4 x 2).
  std::string mask = pngOf(dir, "mask.png", 4, 2, [](int x, int) {
    return Colour{0, 0, 0, uint8_t(x < 2 ? 0 : 255)};
  });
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
  const std::string greyPath = blackThenWhitePng(dir);
  EXPECT_EQ(r->loadAlphaMap(greyPath)->alpha, (std::vector<uint8_t>{0, 255}));
  EXPECT_FALSE(r->loadAlphaMap(dir.path + "/missing.png"));
}

TEST(SdlRenderer, AMaskedPictureIsTheSameWhenMadeAgainFromItsFiles) {
  // Made first from the textures on hand, then from the files when the device is lost,
  // and loaded with its picture from one reading of the file: all must clip alike,
  // translucent pixels included, opaque pictures and masks by brightness as well.
  TempFolder dir;
  const std::string half = pngOf(dir, "half.png", 8, 8, [](int, int y) {
    return y < 4 ? kRed : Colour{0, 255, 0, 128};
  });
  const std::string solid =
      pngOf(dir, "solid.png", 8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; });
  const std::string ramp = pngOf(dir, "ramp.png", 4, 1, [](int x, int) {
    return Colour{0, 0, 0, uint8_t(x * 85)};
  });
  const std::string dark = blackThenWhitePng(dir);

  // A picture may have been drawn faded before it is masked (the menu's cards fade in):
  // the software renderer must not carry that fade into the masked picture.
  const struct {
    std::string image, mask;
    bool drawnFadedFirst;
  } cases[] = {{half, ramp, false}, {solid, ramp, false}, {solid, dark, false},
               {half, dark, false}, {solid, ramp, true},  {half, dark, true}};
  for (const auto& [image, mask, drawnFadedFirst] : cases) {
    SCOPED_TRACE(image + " under " + mask + (drawnFadedFirst ? ", drawn faded first" : ""));
    auto r = SdlRenderer::offscreen(8, 8, true, nullptr);
    const auto picture = r->loadTexture(image);
    if (drawnFadedFirst)
      r->capture(list(8, 8, kWhite, {quad(0, 0, 8, 8, Colour{255, 255, 255, 76}, picture->id)}));
    const auto clip = r->loadTexture(mask);
    auto masked = r->maskedTexture(*picture, *clip);
    auto loaded = r->loadMaskedTexture(image, *clip);
    ASSERT_TRUE(masked && loaded && loaded->masked);
    auto frameOf = [](const TextureRef& t) {
      return list(8, 8, Colour{0, 0, 0, 0}, {quad(0, 0, 8, 8, kWhite, t.id)});
    };
    auto made = r->capture(frameOf(*masked));
    auto withItsPicture = r->capture(frameOf(*loaded->masked));
    r->deviceReset();
    auto again = r->capture(frameOf(*masked));
    ASSERT_TRUE(made && again && withItsPicture);
    EXPECT_EQ(made->rgba, again->rgba);
    EXPECT_EQ(made->rgba, withItsPicture->rgba);
    // The mask's clear left edge hides the picture there; its right edge shows it.
    EXPECT_EQ(at(*made, 0, 2).a, 0);
    EXPECT_EQ(at(*made, 7, 2).a, 255);
    if (image == half) expectNear(at(*made, 7, 6), {0, 255, 0, 128});
  }
}

TEST(SdlRenderer, CachedLayersKeepTheirPictureAndTakeOnlyWhatIsAdded) {
  auto r = SdlRenderer::offscreen(30, 10, false, nullptr);
  auto frame = [&](DrawItem item) {
    DrawList l = list(30, 10, kWhite, {});
    l.items.push_back(std::move(item));
    r->render(l);
    return *r->readFrame();
  };
  auto shot = frame(layer(7, 0, 1, {quad(0, 0, 10, 10, kRed)}));
  expectNear(at(shot, 5, 5), kRed, 0);
  ASSERT_TRUE(r->cachedLayer(7));
  EXPECT_EQ(r->cachedLayer(7)->count, 1u);
  // Only the new object comes; the first stays in the picture.
  shot = frame(layer(7, 1, 2, {quad(10, 0, 20, 10, kBlue)}));
  expectNear(at(shot, 5, 5), kRed, 0);
  expectNear(at(shot, 15, 5), kBlue, 0);
  expectNear(at(frame(layer(7, 2, 2, {})), 15, 5), kBlue, 0);
  EXPECT_EQ(r->cachedLayer(7)->count, 2u);
  // Objects that do not follow on from the picture: it asks for every object again.
  frame(layer(7, 1, 3, {quad(20, 0, 30, 10, kBlue)}));
  EXPECT_FALSE(r->cachedLayer(7));
  // A rebuild starts from a clear picture.
  shot = frame(layer(7, 0, 1, {quad(20, 0, 30, 10, kRed)}));
  expectNear(at(shot, 5, 5), kWhite, 0);
  expectNear(at(shot, 25, 5), kRed, 0);
  // A change that is not an append, and a lost target, both ask for every object.
  frame(layer(7, 1, 1, {}, 1, 5));
  EXPECT_FALSE(r->cachedLayer(7));
  frame(layer(7, 0, 1, {quad(20, 0, 30, 10, kRed)}));
  r->targetsReset();
  EXPECT_FALSE(r->cachedLayer(7));
  // The layer's alpha applies to the whole kept picture; its empty part stays clear.
  auto half = frame(layer(7, 0, 1, {quad(0, 0, 10, 10, kRed)}, 0.5f));
  expectNear(at(half, 5, 5), {255, 127, 127, 255});
  expectNear(at(half, 15, 5), kWhite, 0);
  EXPECT_EQ(r->cachedLayerCount(), 1u);
  // A layer that is no longer drawn lets its picture go.
  r->render(list(30, 10, kWhite, {}));
  EXPECT_EQ(r->cachedLayerCount(), 0u);
  EXPECT_FALSE(r->cachedLayer(7));
}

TEST(SdlRenderer, LazyFramesStillLeaveTheirPaintInTheLayer) {
  auto r = SdlRenderer::offscreen(30, 10, true, nullptr);
  for (auto item :
       {layer(7, 0, 1, {quad(0, 0, 10, 10, kRed)}), layer(7, 1, 2, {quad(10, 0, 20, 10, kBlue)}),
        layer(7, 2, 3, {quad(20, 0, 30, 10, kRed)})}) {
    DrawList l = list(30, 10, kWhite, {});
    l.items.push_back(std::move(item));
    r->render(l);
  }
  auto shot = *r->readFrame();
  expectNear(at(shot, 5, 5), kRed, 0);
  expectNear(at(shot, 15, 5), kBlue, 0);
  expectNear(at(shot, 25, 5), kRed, 0);
}

TEST(SdlRenderer, CaptureReadsAKeptLayerOrDrawsOnFromACopyOfIt) {
  auto r = SdlRenderer::offscreen(20, 10, false, nullptr);
  DrawList screen = list(20, 10, kWhite, {});
  screen.items.push_back(layer(7, 0, 1, {quad(0, 0, 10, 10, kRed)}));
  r->render(screen);
  // Up to date: the capture shows the kept picture (the item brings nothing to draw).
  DrawList kept = list(20, 10, kWhite, {});
  kept.items.push_back(layer(7, 1, 1, {}));
  kept.items.back().cached.rebuild = false;
  expectNear(at(*r->capture(kept), 5, 5), kRed, 0);
  // Not up to date: the capture draws the objects it brings, and the kept picture stays.
  DrawList redrawn = list(20, 10, kWhite, {});
  redrawn.items.push_back(layer(7, 0, 2, {quad(0, 0, 10, 10, kBlue), quad(10, 0, 20, 10, kBlue)}));
  auto pic = *r->capture(redrawn);
  expectNear(at(pic, 5, 5), kBlue, 0);
  expectNear(at(pic, 15, 5), kBlue, 0);
  EXPECT_EQ(r->cachedLayer(7)->count, 1u);
  // Drawing on from the kept picture: its object, then the one the item brings, on a copy.
  DrawList onFrom = list(20, 10, kWhite, {});
  onFrom.items.push_back(layer(7, 1, 2, {quad(10, 0, 20, 10, kBlue)}));
  pic = *r->capture(onFrom);
  expectNear(at(pic, 5, 5), kRed, 0);
  expectNear(at(pic, 15, 5), kBlue, 0);
  EXPECT_EQ(r->cachedLayer(7)->count, 1u);
  expectNear(at(*r->capture(kept), 15, 5), kWhite, 0);  // the kept picture took nothing
}

// A drawing painted over many frames, as the colouring book paints it: its saved picture,
// read from the layer's kept picture, has the pixels of the same dots and segments drawn
// as objects, and the screen shows the same paint.
TEST(SdlRenderer, ASavedDrawingHasTheSamePixelsFromTheLayerAsFromObjects) {
  auto r = SdlRenderer::offscreen(960, 640, true, nullptr);
  Engine e{Backend{r.get(), nullptr, nullptr}, EngineOptions{"/assets"}};
  auto strokes = e.display().newPaintLayer(nullptr);
  auto objects = e.display().newGroup();
  objects->isVisible = false;  // off the screen until its capture
  const Colour colours[] = {
      {245, 71, 5, 255}, {0, 155, 247, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};
  Point last{40, 40};
  for (int i = 0; i < 60; ++i) {
    const Colour c = colours[i % 4];
    const float width = 4.0f + (i % 5) * 6;
    const Point p{40 + i * 6.5f, 40 + 220 * std::abs(std::sin(i * 0.3f))};
    strokes->addSegment(last, p, width, c);
    strokes->addDot(p, width, c);
    auto segment = e.display().newLine(objects.get(), last.x, last.y, p.x, p.y);
    segment->strokeWidth = width;
    segment->setFillColour(c.r, c.g, c.b);
    e.display().newCircle(objects.get(), p.x, p.y, width / 2)->setFillColour(c.r, c.g, c.b);
    last = p;
    if (i % 3 == 0) e.step();  // several marks arrive in some frames
  }
  e.step();
  ASSERT_TRUE(r->cachedLayer(strokes->cacheKey()));
  ASSERT_EQ(r->cachedLayer(strokes->cacheKey())->count, strokes->size());
  auto screen = r->readFrame();

  auto picture = e.display().newGroup();
  picture->insert(strokes);
  auto fromLayer = e.capture(*picture, 0, 0, 480, 320);
  objects->isVisible = true;
  auto fromObjects = e.capture(*objects, 0, 0, 480, 320);
  ASSERT_TRUE(fromLayer && fromObjects && screen);
  EXPECT_TRUE(fromLayer->rgba == fromObjects->rgba);
  EXPECT_TRUE(screen->rgba == fromObjects->rgba);
  // And it is a drawing: paint where the strokes went, paper elsewhere.
  EXPECT_NE(at(*fromObjects, 80, 80), kWhite);
  expectNear(at(*fromObjects, 950, 630), kWhite, 0);
}

// Paints `count` overlapping dots and segments of many colours into a layer, `perFrame`
// a frame, so that a picture drawn in the wrong order or from the wrong marks shows.
void paintMarks(Engine& e, PaintLayer& layer, int count, int perFrame, uint32_t seed) {
  const Colour colours[] = {{245, 71, 5, 255},
                            {0, 155, 247, 255},
                            {255, 221, 0, 255},
                            {20, 20, 20, 255},
                            {255, 255, 255, 255}};
  for (int i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const float x = static_cast<float>(seed % 4800) / 10, y = static_cast<float>(seed / 4800 % 320);
    const Colour c = colours[seed / 7 % 5];
    const float w = 2.0f + static_cast<float>(seed / 11 % 9);
    if (i % 2)
      layer.addSegment({x, y}, {x + 9, y + 4}, w, c);
    else
      layer.addDot({x, y}, w, c);
    if (perFrame > 0 && i % perFrame == perFrame - 1) e.step();
  }
  e.step();
}

// Thirty strokes of 600 marks painted, then 25 of them undone, one every other frame.
void strokesUndoneInARow(Engine& e, PaintLayer& s, uint32_t seed) {
  for (uint32_t i = 0; i < 30; ++i) {
    s.startStep();
    paintMarks(e, s, 600, 200, seed + i);
  }
  for (int i = 0; i < 25; ++i) {
    s.truncate(s.stepBelow(s.size()));
    e.step();
    e.step();
  }
}

// A big drawing taken back in every way undo takes it back: the frame after it, drawn from
// an earlier picture the renderer kept, has exactly the pixels of the marks left drawn
// afresh, and a picture saved then has exactly the pixels shown.
TEST(SdlRenderer, AFrameAfterMarksAreTakenBackShowsExactlyTheMarksLeft) {
  constexpr int kMarks = 40000;  // past several of the pictures kept on the way
  const struct {
    const char* change;
    std::function<void(Engine&, PaintLayer&)> make;
    int width = 480, height = 320;  // larger: room for fewer kept pictures
  } cases[] = {
      {"the newest stroke", [](Engine&, PaintLayer& s) { s.truncate(s.size() - 21); }},
      {"back past a kept picture", [](Engine&, PaintLayer& s) { s.truncate(s.size() - 3000); }},
      {"two undos, the second further back",
       [](Engine& e, PaintLayer& s) {
         s.truncate(s.size() - 1500);
         e.step();
         s.truncate(s.size() - 2500);
       }},
      {"back to the first few", [](Engine&, PaintLayer& s) { s.truncate(5); }},
      {"taken back and painted anew",
       [](Engine& e, PaintLayer& s) {
         s.truncate(s.size() - 2500);
         e.step();
         paintMarks(e, s, 600, 0, 99);
         e.step();
         s.truncate(s.size() - 300);
       }},
      {"the bin, then put back",
       [](Engine& e, PaintLayer& s) {
         KeptMarks kept = s.takeAll();
         e.step();
         s.putBack(std::move(kept));
       }},
      {"strokes undone in a row, every other frame, deeper pictures brought up meanwhile",
       [](Engine& e, PaintLayer& s) { strokesUndoneInARow(e, s, 60); }},
      {"strokes undone in a row on a large screen",
       [](Engine& e, PaintLayer& s) {
         strokesUndoneInARow(e, s, 90);
         s.truncate(s.size() - 9000);  // and a long way back at once
       },
       1920, 1080},
      {"fills among the strokes, then undone",
       [](Engine& e, PaintLayer& s) {
         for (int f = 0; f < 3; ++f) {
           for (int y = 40; y < 200; ++y)
             s.addSegment({20.0f + f * 50, static_cast<float>(y)}, {300.0f, static_cast<float>(y)},
                          0.75f, Colour{0, 155, 247, 255});
           e.step();
           paintMarks(e, s, 600, 0, 40 + f);
         }
         for (int i = 0; i < 5; ++i) {
           s.truncate(s.size() - 600);
           e.step();
         }
       }},
      {"undone, the window resized, undone again",
       [](Engine& e, PaintLayer& s) {
         s.truncate(s.size() - 5000);
         e.step();
         e.stage().setScreen(960, 640);
         e.step();
         e.stage().setScreen(480, 320);
         e.step();
         for (int i = 0; i < 10; ++i) {
           s.truncate(s.size() - 600);
           e.step();
         }
       }},
      {"the bin, paint taken back, the bin's marks put back, then a stroke",
       [](Engine& e, PaintLayer& s) {
         KeptMarks kept = s.takeAll();
         e.step();
         paintMarks(e, s, 300, 100, 7);
         s.truncate(0);
         e.step();
         s.putBack(std::move(kept));
         e.step();
         s.truncate(s.size() - 21);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    auto r = SdlRenderer::offscreen(c.width, c.height, false, nullptr);
    Engine e{Backend{r.get(), nullptr, nullptr}, EngineOptions{"/assets"}};
    auto layer = e.display().newPaintLayer(nullptr);
    paintMarks(e, *layer, kMarks, 300, 1);
    c.make(e, *layer);
    e.step();
    auto shown = r->readFrame();
    auto picture = e.display().newGroup();
    picture->insert(layer);
    auto saved = e.capture(*picture, e.stage().screenOriginX(), e.stage().screenOriginY(),
                           e.stage().viewableContentWidth(), e.stage().viewableContentHeight());

    auto fresh = SdlRenderer::offscreen(c.width, c.height, false, nullptr);
    Engine f{Backend{fresh.get(), nullptr, nullptr}, EngineOptions{"/assets"}};
    auto same = f.display().newPaintLayer(nullptr);
    std::vector<StrokeMark> left = layer->marks();
    same->append(std::move(left));
    f.step();
    auto want = fresh->readFrame();
    ASSERT_TRUE(shown && saved && want);
    EXPECT_TRUE(shown->rgba == want->rgba);
    EXPECT_TRUE(saved->rgba == want->rgba);
    // The shown picture, the checkpoints, the one being brought up, and while the bin's
    // marks may come back, the pictures of them.
    EXPECT_LE(r->layerPictureCount(), 2 * (checkpointPictures(c.width, c.height) + 3))
        << "bounded memory";
  }
}

TEST(SdlRenderer, CaptureDrawsOffscreenWithStraightAlpha) {
  auto r = SdlRenderer::offscreen(64, 64, false, nullptr);
  r->render(list(64, 64, kBlue, {}));
  auto pic = r->capture(list(8, 4, Colour{0, 0, 0, 0},
                             {quad(0, 0, 4, 4, Colour{255, 0, 0, 128}), quad(4, 0, 8, 4, kRed)}));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 8);
  EXPECT_EQ(pic->height, 4);
  expectNear(at(*pic, 1, 1), {255, 0, 0, 128});
  expectNear(at(*pic, 6, 1), kRed, 0);
  // Nothing of it reached the frame.
  expectNear(at(*r->readFrame(), 1, 1), kBlue, 0);
}

// A window on SDL's dummy video driver (drawn in software), for what only a window does.
struct DummyWindow {
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  DummyWindow(int w, int h) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_RESIZABLE);
    if (window) renderer = SdlRenderer::forWindow(window, nullptr);
  }
  ~DummyWindow() {
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

TEST(SdlRenderer, AWindowPresentsAFrameOnlyWhenItDiffersFromTheOneShown) {
  DummyWindow w(30, 10);
  ASSERT_TRUE(w.renderer);
  SdlRenderer& r = *w.renderer;
  // A red or blue square, and a layer whose picture holds `count` objects, of which the
  // frame brings those from `first` on.
  auto frame = [](Colour square, size_t first, size_t count, float alpha = 1,
                  Colour background = kWhite) {
    DrawList l = list(30, 10, background, {quad(0, 0, 10, 10, square)});
    std::vector<Batch> paint;
    for (size_t i = first; i < count; ++i)
      paint.push_back(quad(10.f * (i + 1), 0, 10.f * (i + 2), 10, kBlue));
    l.items.push_back(layer(7, first, count, std::move(paint), alpha));
    return l;
  };
  const struct {
    const char* what;
    DrawList list;
    bool presented;
  } frames[] = {
      {"the first frame", frame(kRed, 0, 1), true},
      {"at rest", frame(kRed, 1, 1), false},
      {"still at rest", frame(kRed, 1, 1), false},
      {"a square recoloured", frame(kBlue, 1, 1), true},
      {"the layer faded", frame(kBlue, 1, 1, 0.5f), true},
      {"paint added to the layer", frame(kBlue, 1, 2, 0.5f), true},
      {"at rest again", frame(kBlue, 2, 2, 0.5f), false},
      {"another background", frame(kBlue, 2, 2, 0.5f, kRed), true},
  };
  for (const auto& f : frames) {
    const auto before = r.framesPresented();
    r.render(f.list);
    EXPECT_EQ(r.framesPresented() - before, f.presented ? 1u : 0u) << f.what;
  }
  // The screenshot is the frame on the window, the paint of skipped frames included.
  auto shot = *r.readFrame();
  expectNear(at(shot, 5, 5), kBlue, 0);
  expectNear(at(shot, 25, 5), {127, 0, 127, 255});

  // Whatever may have taken the window's pixels has the same frame drawn again.
  const std::pair<const char*, std::function<void()>> losses[] = {
      {"the window uncovered", [&] { r.showFrameAgain(); }},
      {"its targets lost", [&] { r.targetsReset(); }},
      {"its device lost", [&] { r.deviceReset(); }},
      {"the window resized", [&] { SDL_SetWindowSize(w.window, 40, 20); }},
  };
  for (const auto& [what, lose] : losses) {
    lose();
    const auto before = r.framesPresented();
    // A lost layer picture is drawn anew from every object, as the next list then asks.
    r.render(r.cachedLayer(7) ? frame(kBlue, 2, 2, 0.5f, kRed) : frame(kBlue, 0, 2, 0.5f, kRed));
    EXPECT_EQ(r.framesPresented() - before, 1u) << what;
  }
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
