// Sheets and sprites: frame layout, atlas frame sizes, sequences, loops, play and pause.
#include "engine/display/sprite.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/display/display.hpp"
#include "engine/loop/engine.hpp"
#include "tests/engine/render/fake_renderer.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

struct SpriteTest : ::testing::Test {
  // One folder per process: ctest runs these tests side by side.
  std::string dir =
      (std::filesystem::temp_directory_path() / ("tilly_sprite_test_" + std::to_string(::getpid())))
          .string();
  testing::FakeRenderer renderer;
  std::unique_ptr<Engine> e;
  void SetUp() override {
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/badge@2x.png") << "x";
    e = std::make_unique<Engine>(Backend{&renderer, nullptr, nullptr}, EngineOptions{dir});
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  SheetRef atlas() {
    AtlasData data;
    for (int i = 0; i < 9; ++i)
      data.frames.push_back(
          {"f", {2 + i * 10, 2, 132, 166}, {0, 3, 132, 166}, {132, 168}, true, false});
    return e->display().newImageSheet("balloonframes@2x.png", data);
  }
};

TEST_F(SpriteTest, AtlasFramesShowAtTheirUntrimmedSize) {
  auto s = e->display().newSprite(nullptr, atlas(),
                                  {{.name = "fly", .start = 1, .count = 1, .time = 500}});
  EXPECT_EQ(s->frame(), 1);
  EXPECT_FLOAT_EQ(s->width(), 132);
  EXPECT_FLOAT_EQ(s->height(), 168);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->sequence(), "fly");
}

// The twin of the atlas a scene will show is read ahead, the one newImageSheet then loads,
// and not again once it is loaded.
TEST_F(SpriteTest, TheAtlasTwinAboutToBeShownIsReadAhead) {
  std::ofstream(dir + "/balloonframes@4x.png") << "x";  // sharp at 0.8 on 960 x 640
  e->display().prefetchAtlas("balloonframes@2x.png", 0.8f);
  ASSERT_EQ(renderer.prefetches, (std::vector<std::string>{dir + "/balloonframes@4x.png"}));
  AtlasData data;
  data.frames.push_back({"f", {2, 2, 132, 166}, {0, 3, 132, 166}, {132, 168}, true, false});
  auto sheet = e->display().newImageSheet("balloonframes@2x.png", data, 0.8f);
  EXPECT_EQ(renderer.loads.back(), renderer.prefetches.back());
  e->display().prefetchAtlas("balloonframes@2x.png", 0.8f);
  EXPECT_EQ(renderer.prefetches.size(), 1u);
}

// The twin of an atlas an atlas sheet loads on a 960 x 640 screen (2 pixels a unit): the
// sharp one, else the next sharper, else the sharpest below it, the atlas itself last, and
// never one softer than the atlas its frame records were made for.
TEST(AtlasTwins, TheSharpTwinElseTheNextSharperElseTheSharpestBelow) {
  struct Case {
    const char* name;
    std::string atlas;
    std::vector<std::string> files;  // besides the atlas
    float largestScale;
    std::string loaded;
  };
  const std::vector<Case> cases = {
      // 2 x 2 x 0.8 = 3.2 pixels a unit: the 4x twin is sharp.
      {"the sharp one",
       "sheet@2x.png",
       {"sheet@3x.png", "sheet@4x.png", "sheet@6x.png"},
       0.8f,
       "sheet@4x.png"},
      {"else the next sharper",
       "sheet@2x.png",
       {"sheet@3x.png", "sheet@6x.png"},
       0.8f,
       "sheet@6x.png"},
      {"else the sharpest below", "sheet@2x.png", {"sheet@3x.png"}, 0.8f, "sheet@3x.png"},
      {"else the atlas itself", "sheet@2x.png", {}, 0.8f, "sheet@2x.png"},
      // 3 x 2 x 0.5 = 3: the atlas itself is sharp, and its softer 2x twin is no choice.
      {"never softer than the atlas", "sheet@3x.png", {"sheet@2x.png"}, 0.5f, "sheet@3x.png"},
      {"nor sharper when it is sharp", "sheet@3x.png", {"sheet@4x.png"}, 0.5f, "sheet@3x.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tilly::testing::TempFolder dir("tilly-atlas-twins");
    std::ofstream(dir.at(c.atlas)) << "x";
    for (const auto& f : c.files) std::ofstream(dir.at(f)) << "x";
    testing::FakeRenderer renderer;
    Engine e(Backend{&renderer, nullptr, nullptr}, EngineOptions{dir.path});
    AtlasData data;
    data.frames.push_back({"f", {2, 2, 132, 166}, {0, 3, 132, 166}, {132, 168}, true, false});
    e.display().newImageSheet(c.atlas, data, c.largestScale);
    ASSERT_FALSE(renderer.loads.empty());
    EXPECT_EQ(renderer.loads.back(), dir.at(c.loaded));
  }
}

TEST_F(SpriteTest, EqualFramesFromTheTwinPicture) {
  // The twin (200 x 100 pixels in the fake) holds 2 x 2 frames of 50 x 25 units.
  auto sheet = e->display().newImageSheet("badge.png", 50, 25, 4);
  ASSERT_EQ(sheet->frames.size(), 4u);
  EXPECT_FLOAT_EQ(sheet->unitsPerPixel, 0.5f);
  EXPECT_EQ(sheet->frames[3].texture.x, 100);
  EXPECT_EQ(sheet->frames[3].texture.y, 50);
  auto s = e->display().newSprite(nullptr, sheet, {});
  EXPECT_FLOAT_EQ(s->width(), 50);
}

TEST_F(SpriteTest, SequenceStepsByTimeAndStopsAfterItsLoops) {
  auto s = e->display().newSprite(
      nullptr, atlas(),
      {{.name = "fly", .start = 1, .count = 1, .time = 500},
       {.name = "burst", .start = 2, .count = 8, .time = 160, .loopCount = 1},
       {.name = "list", .frames = {9, 3, 5}, .time = 300}});
  s->setSequence("burst");
  EXPECT_EQ(s->frame(), 2);
  s->play();
  e->advance(20);  // 20 ms per frame: the second frame from 20 ms
  EXPECT_EQ(s->frame(), 3);
  e->advance(100);  // 120 ms
  EXPECT_EQ(s->frame(), 8);
  e->advance(100);  // past the single pass: the last frame stays
  EXPECT_EQ(s->frame(), 9);
  EXPECT_FALSE(s->isPlaying());
  s->setSequence("list");
  EXPECT_EQ(s->frame(), 9);
  s->play();
  e->advance(250);  // 100 ms a frame
  EXPECT_EQ(s->frame(), 5);
  e->advance(100);  // loops for ever
  EXPECT_EQ(s->frame(), 9);
  s->setSequence("nothing");  // logged, ignored
  EXPECT_EQ(s->sequence(), "list");
}

TEST_F(SpriteTest, PauseHoldsTheFrame) {
  auto s = e->display().newSprite(nullptr, atlas(),
                                  {{.name = "burst", .start = 2, .count = 8, .time = 800}});
  s->play();
  e->advance(250);
  EXPECT_EQ(s->frame(), 4);
  s->pause();
  e->advance(1000);
  EXPECT_EQ(s->frame(), 4);
  s->play();
  e->advance(100);
  EXPECT_EQ(s->frame(), 5);
}

TEST_F(SpriteTest, DrawnFrameSitsInsideItsUntrimmedBox) {
  auto s = e->display().newSprite(nullptr, atlas(), {{.name = "fly"}});
  s->x = 100;
  s->y = 100;
  DrawList list = e->drawList();
  ASSERT_EQ(list.items.size(), 1u);
  const auto& v = list.items[0].batch.vertices;
  EXPECT_FLOAT_EQ(v[0].x, (100 - 66) * 2);
  EXPECT_FLOAT_EQ(v[0].y, (100 - 84 + 3) * 2);
}

}  // namespace
}  // namespace engine
