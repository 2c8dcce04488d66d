// Draw lists: device pixels, what is skipped, batching, blend, cached groups, capture.
#include "engine/render/draw_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/timer.hpp"
#include "engine/display/display.hpp"
#include "engine/display/object.hpp"
#include "engine/display/paint_layer.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "tests/engine/render/fake_renderer.hpp"

namespace engine {
namespace {

// The renderer is declared before the engine because the engine keeps a pointer to it: members are
// built in order and destroyed in reverse, so the renderer outlives its user. At the fake's 960 x
// 640 one content unit is two device pixels, the factor of 2 in the expected positions below.
struct DrawTest : ::testing::Test {
  testing::FakeRenderer renderer;
  Engine e{Backend{&renderer, nullptr, nullptr}, EngineOptions{"/assets"}};
};

TEST_F(DrawTest, RectIsAQuadInDevicePixels) {
  auto r = e.display().newRect(nullptr, 240, 160, 100, 50);
  r->setFillColour(255, 0, 0);
  r->alpha = 0.5f;
  e.stage().background = {34, 168, 255, 255};
  DrawList list = e.drawList();
  EXPECT_EQ(list.background, (Colour{34, 168, 255, 255}));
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
  EXPECT_FLOAT_EQ(wide.stage().scale(), 2);
  EXPECT_FLOAT_EQ(wide.stage().screenOriginX(), -44);
  EXPECT_FLOAT_EQ(wide.stage().viewableContentWidth(), 568);
  wide.display().newRect(nullptr, 0, 0, 2, 2);
  DrawList list = wide.drawList();
  EXPECT_FLOAT_EQ(list.items.at(0).batch.vertices[0].x, (-1 + 44) * 2);
}

// A bar along an edge on a screen wider than it: its end columns run on to the screen's
// sides, and nothing of it above or below; a mirrored copy would repeat what sits on it.
TEST_F(DrawTest, ABarAlongAnEdgeRunsOnSidewaysWithItsEndColumns) {
  renderer.width = 2520;
  renderer.height = 1080;
  Engine wide{Backend{&renderer, nullptr, nullptr}, EngineOptions{"/assets"}};
  auto bar = wide.display().newImage(nullptr, "bar.png", 570, 98);  // 100 x 50 in the fake
  bar->x = 240;
  bar->y = 271;
  bar->pastEdge = Image::PastEdge::Sideways;
  const DrawList list = wide.drawList();
  ASSERT_EQ(list.items.size(), 1u);
  const auto& v = list.items[0].batch.vertices;
  ASSERT_EQ(v.size(), 12u);  // the bar and one strip on each side
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const auto& p : v) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  EXPECT_NEAR(x0, 0, 1e-3);
  EXPECT_NEAR(x1, 2520, 1e-3);
  EXPECT_NEAR(y0, (271 - 49) * 3.375f, 1e-3);
  EXPECT_NEAR(y1, (271 + 49) * 3.375f, 1e-3);
  for (size_t q = 4; q < 12; q += 4) {
    const bool left = v[q].x < 1000;
    for (size_t k = q; k < q + 4; ++k) {
      EXPECT_LE(left ? v[k].u : 1 - v[k].u, 2.5f / 100) << "a column at the bar's end";
      EXPECT_TRUE(v[k].v == 0 || v[k].v == 1);
    }
  }
}

void runOn(Image& image, Image::Side side, const std::string& file, float depth) {
  image.runOns[side].file = file;
  image.runOns[side].depth = depth;
}

// A backdrop with run-ons on a screen of each shape: each run-on the screen shows is drawn
// once, joined to the picture's edge and unflipped, and loaded only then; past a run-on's
// far edge (a screen taller than 1:2) its outermost row is drawn on to the screen's.
TEST_F(DrawTest, ABackdropRunsOnWithTheRunOnsTheScreenShows) {
  struct Case {
    int w, h;
    std::vector<std::string> drawn;  // the files, in the order drawn
    bool strip;                      // the top run-on's first row drawn on above it
  };
  const Case cases[] = {
      {960, 640, {"sky.png"}, false},
      {600, 1200, {"sky.png", "sky_top.png"}, false},
      {600, 1500, {"sky.png", "sky_top.png", "sky_top.png"}, true},
      {2520, 1080, {"sky.png", "sky_left.png", "sky_right.png"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    testing::FakeRenderer r;
    r.width = c.w;
    r.height = c.h;
    Engine shaped{Backend{&r, nullptr, nullptr}, EngineOptions{"/assets"}};
    auto sky = shaped.display().newImage(nullptr, "sky.png", 570, 360);
    sky->x = 240;
    sky->y = 160;
    sky->pastEdge = Image::PastEdge::RunOn;
    runOn(*sky, Image::Top, "sky_top.png", 300);
    runOn(*sky, Image::Left, "sky_left.png", 100);
    runOn(*sky, Image::Right, "sky_right.png", 100);
    const DrawList list = shaped.drawList();
    std::vector<std::string> drawn;
    std::map<TextureId, std::string> files;
    for (const auto& path : r.loads) files[TextureId(files.size() + 1)] = path;
    for (const auto& item : list.items) {
      const auto& v = item.batch.vertices;
      for (size_t q = 0; q + 3 < v.size(); q += 4) {
        const std::string file = files[item.batch.texture];
        drawn.push_back(file.substr(file.rfind('/') + 1));
        EXPECT_LT(v[q].x, v[q + 2].x);
        EXPECT_LT(v[q].y, v[q + 2].y);
        EXPECT_LE(v[q].u, v[q + 2].u) << "flipped across";
        EXPECT_LE(v[q].v, v[q + 2].v) << "flipped upside down";
      }
    }
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(r.loads.size(), c.drawn.size() - (c.strip ? 1 : 0)) << "a run-on loaded unseen";
    const float s = shaped.stage().scale(), top = (-20 - shaped.stage().screenOriginY()) * s;
    if (c.drawn.size() > 1 && c.drawn[1] == "sky_top.png") {
      ASSERT_EQ(list.items.size(), 2u);  // the picture, then its run-on and its strip
      const auto& v = list.items[1].batch.vertices;
      EXPECT_NEAR(v[2].y, top, 1e-2) << "the run-on ends where the picture begins";
      EXPECT_NEAR(v[0].y, std::max(0.0f, top - 300 * s), 1e-2);
      if (c.strip) {
        EXPECT_NEAR(v[4].y, 0, 1e-2);
        EXPECT_NEAR(v[6].y, v[0].y, 1e-2);
        EXPECT_LE(v[6].v, 1.0f / 50) << "its outermost row";
      }
    }
  }
}

// A touch-catcher that runs on past its edges catches touches there too: on a tall screen
// the strip above a 570 x 360 picture is part of it. A side without a run-on is not.
TEST_F(DrawTest, ABackdropTakesTouchesWhereItRunsOn) {
  auto sky = e.display().newImage(nullptr, "sky.png", 570, 360);
  sky->x = 240;
  sky->y = 160;
  EXPECT_FALSE(sky->containsContentPoint({240, -100}));
  sky->pastEdge = Image::PastEdge::RunOn;
  runOn(*sky, Image::Top, "sky_top.png", 300);
  EXPECT_TRUE(sky->containsContentPoint({240, -100}));
  EXPECT_FALSE(sky->containsContentPoint({240, 400}));
  sky->pastEdge = Image::PastEdge::Stretch;
  EXPECT_TRUE(sky->containsContentPoint({240, 400}));
  EXPECT_TRUE(sky->containsContentPoint({-300, 160}));
}

TEST_F(DrawTest, HiddenTransparentAndRemovedAreSkippedAndAlphaAccumulates) {
  auto g = e.display().newGroup();
  g->alpha = 0.5f;
  auto a = e.display().newRect(g.get(), 10, 10, 4, 4);
  a->alpha = 0.5f;
  auto hidden = e.display().newRect(g.get(), 10, 10, 4, 4);
  hidden->isVisible = false;
  auto clear = e.display().newRect(g.get(), 10, 10, 4, 4);
  clear->alpha = 0;
  auto gone = e.display().newRect(nullptr, 10, 10, 4, 4);
  gone->removeSelf();
  DrawList list = e.drawList();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].batch.vertices.size(), 4u);
  EXPECT_EQ(list.items[0].batch.vertices[0].a, 64);
}

TEST_F(DrawTest, SameTextureAndBlendShareABatch) {
  auto a = e.display().newImage(nullptr, "piece.png", 10, 10);
  auto b = e.display().newImage(nullptr, "piece.png", 10, 10);
  e.display().newRect(nullptr, 0, 0, 4, 4);
  e.display().newCircle(nullptr, 0, 0, 4);
  auto m = e.display().newRect(nullptr, 0, 0, 4, 4);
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
  auto a = e.display().newImage(nullptr, "piece.png", 10, 10);
  auto b = e.display().newImage(nullptr, "piece.png", 10, 10);
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_EQ(renderer.loads, (std::vector<std::string>{"/assets/piece.png"}));
  auto missing = e.display().newImage(nullptr, "missing.png", 10, 10);
  auto again = e.display().newImage(nullptr, "missing.png", 10, 10);
  EXPECT_EQ(missing->texture(), nullptr);
  EXPECT_EQ(missing->file(), "missing.png");
  a->removeSelf();
  b->removeSelf();
  a.reset();
  b.reset();
  e.display().trim();
  EXPECT_EQ(renderer.released.size(), 1u);
  EXPECT_EQ(e.display().cachedTextures(), 0u);
}

TEST_F(DrawTest, MaskedImageUsesOneMaskedTexture) {
  auto a = e.display().newImage(nullptr, "piece.png", 100, 100);
  a->x = 100;
  a->y = 100;
  e.display().setMask(*a, "mask.png");
  EXPECT_TRUE(a->hitTestMasked);
  EXPECT_TRUE(a->containsContentPoint({80, 100}));
  EXPECT_FALSE(a->containsContentPoint({120, 100}));
  e.drawList();
  DrawList list = e.drawList();
  EXPECT_EQ(renderer.maskedMade, 1);
  EXPECT_NE(list.items.at(0).batch.texture, a->texture()->id);
}

// A strokes layer of three marks whose picture the renderer holds after one frame.
struct StrokesLayer {
  testing::FakeRenderer renderer;
  Engine e{Backend{&renderer, nullptr, nullptr}, EngineOptions{"/assets"}};
  std::shared_ptr<PaintLayer> g = e.display().newPaintLayer(nullptr);
  static constexpr Colour kRed{245, 71, 5, 255};
  StrokesLayer() {
    g->addDot({50, 50}, 10, kRed);
    g->addDot({10, 10}, 4, kRed);
    g->addSegment({0, 0}, {40, 40}, 3, kRed);
    e.step();
  }
  const CachedLayer& layer(const DrawList& list) {
    EXPECT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items.at(0).type, DrawItem::Type::Cached);
    return list.items.at(0).cached;
  }
};
// The layer is a plain struct beside the gtest base, so that other tests can also build one as a
// local variable.
struct LayerTest : ::testing::Test, StrokesLayer {};

TEST_F(LayerTest, AFrameBringsOnlyWhatWasAddedOnTop) {
  // This is the frame from the constructor: no picture was held yet, so all three marks were sent.
  EXPECT_TRUE(renderer.last.items.at(0).cached.rebuild);
  EXPECT_EQ(renderer.last.items.at(0).cached.count, 3u);
  DrawList same = e.drawList();
  EXPECT_FALSE(layer(same).rebuild);
  // `first` is the number of marks already in the kept picture. When it equals `count`, here 3,
  // there is nothing left to draw.
  EXPECT_EQ(layer(same).first, 3u);
  EXPECT_TRUE(layer(same).content.empty());

  g->addSegment({100, 100}, {104, 100}, 4, kRed);
  g->addSegment({120, 100}, {124, 100}, 4, kRed);
  DrawList added = e.drawList();
  EXPECT_FALSE(layer(added).rebuild);
  EXPECT_EQ(layer(added).first, 3u);
  EXPECT_EQ(layer(added).count, 5u);
  EXPECT_EQ(added.triangleCount(), 4u);  // two quads, nothing of the three before
  // An equal placement means the kept picture still lies where the layer is now, which is what
  // allows drawing on top of it.
  EXPECT_EQ(layer(added).placement, layer(same).placement);
}

TEST_F(LayerTest, AnyOtherChangeBringsEveryObject) {
  const struct {
    const char* change;
    std::function<void(StrokesLayer&)> make;
  } cases[] = {
      {"the newest taken back", [](StrokesLayer& t) { t.g->truncate(2); }},
      {"taken back and as many painted again",
       [](StrokesLayer& t) {
         t.g->truncate(2);
         t.g->addDot({60, 60}, 8, kRed);
       }},
      {"cleared and painted again",
       [](StrokesLayer& t) {
         t.g->clear();
         for (int i = 0; i < 3; ++i) t.g->addDot({60, 60}, 8, kRed);
       }},
      {"layer moved", [](StrokesLayer& t) { t.g->x = 3; }},
      {"layer turned", [](StrokesLayer& t) { t.g->rotation = 10; }},
      {"parent scaled",
       [](StrokesLayer& t) {
         auto parent = t.e.display().newGroup();
         parent->insert(t.g);
         parent->xScale = 2;
       }},
      {"new screen size", [](StrokesLayer& t) { t.e.stage().setScreen(1440, 960); }},
  };
  for (const auto& c : cases) {
    StrokesLayer t;
    c.make(t);
    DrawList list = t.e.drawList();
    const CachedLayer& l = t.layer(list);
    EXPECT_TRUE(l.rebuild) << c.change;
    EXPECT_EQ(l.first, 0u) << c.change;
    EXPECT_EQ(l.count, t.g->size()) << c.change;
    EXPECT_FALSE(l.content.empty()) << c.change;
  }
}

TEST_F(LayerTest, AlphaAppliesToThePictureAndRedrawsNothing) {
  g->alpha = 0.5f;
  DrawList list = e.drawList();
  // Alpha travels beside the picture in the cached item and is applied when it is shown, so a fade
  // costs no redrawing of marks.
  EXPECT_FALSE(layer(list).rebuild);
  EXPECT_FLOAT_EQ(layer(list).alpha, 0.5f);
}

// A capture draws on from the kept picture as a frame would, and adds to none of them.
TEST_F(LayerTest, ACaptureDrawsOnFromTheKeptPicture) {
  auto picture = e.display().newGroup();
  picture->insert(g);
  e.step();
  e.capture(*picture, 0, 0, 480, 320);  // the screen's rectangle: the same placement
  EXPECT_FALSE(renderer.captured.items.at(0).cached.rebuild);
  EXPECT_TRUE(renderer.captured.items.at(0).cached.content.empty());

  // Painted since the frame (a save or a fill tapped before the next): only the new dot
  // is drawn, on a copy of the kept picture, however many marks lie beneath it.
  g->addDot({100, 100}, 4, kRed);
  e.capture(*picture, 0, 0, 480, 320);
  const CachedLayer& newer = renderer.captured.items.at(0).cached;
  EXPECT_FALSE(newer.rebuild);
  EXPECT_EQ(newer.first, 3u);
  EXPECT_EQ(newer.count, 4u);
  EXPECT_EQ(renderer.captured.triangleCount(), e.drawList().triangleCount());  // the next frame's
  e.capture(*picture, 10, 0, 200, 100);  // elsewhere: drawn from the objects
  EXPECT_TRUE(renderer.captured.items.at(0).cached.rebuild);
  // A capture adds nothing to the kept picture.
  EXPECT_EQ(renderer.layers.at(g->cacheKey()).count, 3u);
}

TEST(LayerCheckpoints, FewEnoughForTheBudgetTheNewestWithinASpacing) {
  const struct {
    size_t count, reach, pictures;
  } cases[] = {
      {0, 0, 24},
      {2047, 2047, 24},
      {2048, 2048, 24},
      {99981, 99981, 24},
      {1000000, 1000000, 24},
      {370000, 1000000, 24},
      {4000000, 4000000, 24},
      {1000000, 1000000, 6},
      {5000, 1000000, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " of " << c.reach << ", " << c.pictures);
    const std::vector<size_t> at = layerCheckpoints(c.count, c.reach, c.pictures);
    const size_t spacing = checkpointSpacing(c.reach, c.pictures);
    EXPECT_LE(at.size(), c.pictures);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(at.empty(), c.count < spacing);
    if (!at.empty()) {
      EXPECT_LE(at.back(), c.count);
      EXPECT_LT(c.count - at.back(), spacing);
    }
  }
  // A big drawing on a small screen keeps pictures a finger stroke or so apart; with room
  // for few, they spread out rather than go over.
  EXPECT_EQ(checkpointSpacing(1000000, 24), kCheckpointSpacing);
  EXPECT_GT(checkpointSpacing(1000000, 6), kCheckpointSpacing);
}

// Undo tapped again and again, ten times a second (every sixth frame), as far back as
// a drawing of strokes of 600 marks goes: no frame draws a big layer from its first mark,
// nor more than one spacing of marks for the picture shown, nor more than a frame's worth
// in all, and the pictures kept stay within the budget. On a small screen (room for many
// pictures) and larger ones (room for fewer).
TEST(LayerCheckpoints, UndoInARowDrawsASliceAFrameAllTheWayBack) {
  for (auto [w, h] : {std::pair{480, 320}, std::pair{960, 640}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(::testing::Message() << w << " x " << h);
    StrokesLayer t;
    t.e.stage().setScreen(w, h);
    for (int i = 0; i < 120000; ++i) {
      if (i % 600 == 0) {
        t.e.step();
        t.g->startStep();
      }
      t.g->addDot({static_cast<float>(i % 400), static_cast<float>(i % 300)}, 4,
                  StrokesLayer::kRed);
    }
    t.e.step();
    const size_t pictures = checkpointPictures(w, h);
    const size_t spacing = checkpointSpacing(t.g->size(), pictures);
    while (t.g->size() > 0) {
      t.g->truncate(t.g->stepBelow(t.g->size()));
      for (int frame = 0; frame < 6; ++frame) {
        DrawList list = t.e.drawList();
        const CachedLayer& l = t.layer(list);
        const size_t shown = l.count - l.first;
        const size_t ahead = l.ahead ? l.ahead->to.count - l.ahead->from.count : 0;
        // Only a drawing smaller than a spacing is drawn from its first mark.
        ASSERT_TRUE(!l.rebuild || l.count < spacing) << "at " << l.count;
        EXPECT_LE(shown, spacing) << "at " << l.count;
        EXPECT_LE(shown + ahead, std::max(kFrameMarks, shown + kAheadMarksAtLeast));
        EXPECT_LE(l.checkpoints.size(), pictures + 2) << "the budget, and two brought up";
        t.e.step();
      }
    }
  }
}

// A layer of many marks painted over frames, with the renderer keeping what it is asked to.
struct BigLayer : StrokesLayer {
  // The base constructor has already drawn 3 marks, so the layer ends with 10003. A frame runs at
  // i = 0, 250, up to 9750, 40 in all, which lets the renderer keep pictures at several stages;
  // the last step brings in the final 249 dots.
  BigLayer() {
    for (int i = 0; i < 10000; ++i) {
      g->addDot({static_cast<float>(i % 400), static_cast<float>(i % 300)}, 4, StrokesLayer::kRed);
      if (i % 250 == 0) e.step();
    }
    e.step();
  }
};

TEST(LayerCheckpoints, AFrameAfterATakeBackDrawsOnlyFromTheNearestKeptPicture) {
  BigLayer t;
  const auto& kept = t.renderer.layers.at(t.g->cacheKey()).checkpoints;
  ASSERT_FALSE(kept.empty());
  EXPECT_LE(kept.size(), checkpointPictures(480, 320));
  for (size_t back : {size_t{21}, size_t{1500}, size_t{3000}}) {
    SCOPED_TRACE(back);
    t.g->truncate(t.g->size() - back);
    DrawList list = t.e.drawList();
    const CachedLayer& l = t.layer(list);
    EXPECT_FALSE(l.rebuild);
    EXPECT_LE(l.count - l.first, kCheckpointSpacing) << "drawn from a picture near the end";
    EXPECT_TRUE(t.g->holds(l.first, l.firstStamp));
    t.e.step();
  }
  // Painted again where marks were taken back: no picture of the old marks is used.
  const size_t before = t.g->size();
  t.g->truncate(before - 2000);
  for (int i = 0; i < 2500; ++i) t.g->addDot({2, 2}, 4, StrokesLayer::kRed);
  DrawList list = t.e.drawList();
  EXPECT_LE(t.layer(list).first, before - 2000);
}

TEST(LayerCheckpoints, TheBinsPictureIsKeptUntilItsMarksComeBack) {
  BigLayer t;
  const size_t all = t.g->size();
  // The marks move out into `taken`, and their picture is worth keeping because putBack can return
  // exactly the same marks.
  KeptMarks taken = t.g->takeAll();
  DrawList cleared = t.e.drawList();
  EXPECT_TRUE(t.layer(cleared).keepShown) << "the picture of the whole drawing is kept";
  t.e.step();
  // These frames show other content under the same layer, so the picture of all 10003 marks has to
  // survive renders that don't use it.
  t.g->addDot({5, 5}, 4, StrokesLayer::kRed);  // painted on the empty page and taken back
  t.e.step();
  t.g->truncate(0);
  t.e.step();
  t.g->putBack(std::move(taken));
  DrawList back = t.e.drawList();
  EXPECT_FALSE(t.layer(back).rebuild);
  EXPECT_EQ(t.layer(back).first, all) << "shown again as it was, nothing drawn";
  EXPECT_TRUE(t.layer(back).content.empty());
}

TEST_F(LayerTest, APictureGivenToTheRendererIsDrawnOnFromAndKeptWhileTheLayerHoldsIt) {
  // As a page opened again from its kept picture: the renderer holds a picture it never
  // drew, of the layer's three marks, and none below it.
  CachedLayerState given = renderer.layers.at(g->cacheKey());
  given.checkpoints.clear();
  given.given = given.shown();
  renderer.layers[g->cacheKey()] = given;
  for (int i = 0; i < 3000; ++i) g->addDot({2, 2}, 4, kRed);
  e.step();
  g->truncate(3);
  DrawList back = e.drawList();
  EXPECT_FALSE(layer(back).rebuild) << "drawn from the given picture, not from nothing";
  EXPECT_EQ(layer(back).first, 3u);
}

TEST_F(DrawTest, CaptureMapsTheRectangleOntoThePicture) {
  auto g = e.display().newGroup();
  e.display().newRect(g.get(), 100, 100, 20, 20);
  e.display().newRect(nullptr, 100, 100, 20, 20);  // not in the group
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

TEST_F(LayerTest, FramesCaughtUpWithoutDrawingLeaveTheirPaintForTheNextDrawnFrame) {
  const int drawn = renderer.frames;
  bool fired = false;
  e.timers().after(20, [&] { fired = true; });
  g->addSegment({100, 100}, {104, 100}, 4, kRed);
  e.step(false);
  g->addSegment({120, 100}, {124, 100}, 4, kRed);
  e.step(false);
  EXPECT_TRUE(fired) << "a frame not drawn still runs";
  EXPECT_EQ(renderer.frames, drawn);
  e.step();
  EXPECT_EQ(renderer.frames, drawn + 1);
  const CachedLayer& shown = layer(renderer.last);
  EXPECT_EQ(shown.first, 3u);
  EXPECT_EQ(shown.count, 5u);
  EXPECT_EQ(renderer.last.triangleCount(), 4u);  // both segments, drawn once
}

}  // namespace
}  // namespace engine
