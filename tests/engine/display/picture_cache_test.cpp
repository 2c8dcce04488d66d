// The picture cache: what trim() lets go and what it must keep while something shows it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "tests/engine/render/fake_renderer.hpp"

namespace engine {
namespace {

struct PictureCache : ::testing::Test {
  // One folder per process: ctest runs these tests side by side.
  std::string dir = (std::filesystem::temp_directory_path() /
                     ("tilly_picture_cache_test_" + std::to_string(::getpid())))
                        .string();
  testing::FakeRenderer renderer;
  std::unique_ptr<Engine> e;
  void SetUp() override {
    std::filesystem::create_directories(dir);
    for (const char* f : {"card.png", "mask.png"}) std::ofstream(dir + "/" + f) << "x";
    e = std::make_unique<Engine>(Backend{&renderer, nullptr, nullptr}, EngineOptions{dir});
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  bool released(TextureId id) const {
    return std::count(renderer.released.begin(), renderer.released.end(), id) > 0;
  }
};

// A card shown through its masked copy alone (its plain picture on show nowhere) keeps
// both through a trim: the copy is neither lost from the cache, to be made a second time,
// nor left with nobody to release it. Once nothing shows the copy, both go.
TEST_F(PictureCache, AMaskedCopyOnShowKeepsItsPictureAndBothGoTogether) {
  auto& display = e->display();
  auto mask = display.texture("mask.png", false);
  auto copy = display.maskedTexture(display.texture("card.png", false), mask);
  const TextureId copyId = copy->id;
  display.trim();
  EXPECT_FALSE(released(copyId));
  EXPECT_EQ(display.maskedTexture(display.texture("card.png", false), mask), copy);
  EXPECT_EQ(renderer.maskedMade, 1);

  const TextureId pictureId = display.texture("card.png", false)->id;
  copy.reset();
  mask.reset();
  display.trim();
  EXPECT_TRUE(released(copyId));
  EXPECT_TRUE(released(pictureId));
  EXPECT_EQ(display.cachedTextures(), 0u);
}

// An atlas's twins reach up from the pixels its own name carries: the records are cut for
// those, and a softer picture would show the frames blurred. On 960 x 640 (2 pixels a
// unit) an atlas at 3 pixels a unit is sharp at 6.
TEST_F(PictureCache, AnAtlasLoadsItsSharpTwinButNeverOneSofterThanItself) {
  struct Case {
    std::vector<const char*> files;
    bool atlasBroken;
    std::string loaded;  // empty: none
  };
  const Case cases[] = {
      {.files = {"frames@3x.png", "frames@4x.png", "frames@6x.png"},
       .atlasBroken = false,
       .loaded = "frames@6x.png"},
      {.files = {"frames@3x.png", "frames@4x.png", "frames@8x.png"},
       .atlasBroken = false,
       .loaded = "frames@8x.png"},
      {.files = {"frames@2x.png", "frames@3x.png", "frames@4x.png"},
       .atlasBroken = false,
       .loaded = "frames@4x.png"},
      {.files = {"frames@2x.png", "frames@3x.png"},
       .atlasBroken = false,
       .loaded = "frames@3x.png"},
      {.files = {"frames@2x.png", "frames@3x.png"}, .atlasBroken = true, .loaded = ""},
  };
  AtlasData data;
  data.frames.push_back({"f", {0, 0, 30, 30}, {0, 0, 30, 30}, {30, 30}, false, false});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.back());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* f : c.files) std::ofstream(dir + "/" + f) << "x";
    renderer.broken.clear();
    if (c.atlasBroken) renderer.broken.insert(dir + "/frames@3x.png");
    auto sheet = e->display().newImageSheet("frames@3x.png", data);
    EXPECT_EQ(sheet->texture ? sheet->texture->file : "", c.loaded);
    sheet.reset();
    e->display().trim();
  }
}

// A picture preloaded is made in a frame after it is read, one a frame, and held against
// trims until a scene shows it, or for kAheadHeld when none does; the scene's own load
// finds it made. One on show when it is asked for is held past the scene letting go of
// it, until the next one shows it.
TEST_F(PictureCache, APreloadedPictureIsMadeOnceAndHeldUntilShown) {
  auto& display = e->display();
  display.preloadPicture("card.png");
  display.preloadPicture("mask.png");
  display.preloadPicture("card.png");  // asked again: one entry
  display.uploadAhead();
  EXPECT_TRUE(renderer.loads.empty());  // nothing read yet
  renderer.read = {dir + "/card.png", dir + "/mask.png"};
  display.uploadAhead();
  EXPECT_EQ(renderer.loads.size(), 1u);
  display.uploadAhead();
  ASSERT_EQ(renderer.loads.size(), 2u);
  display.trim();
  EXPECT_TRUE(renderer.released.empty());

  auto card = display.newImage(nullptr, "card.png", 10, 10);
  EXPECT_EQ(renderer.loads.size(), 2u);  // the one made ahead
  display.uploadAhead();                 // on show: no longer held
  card->removeSelf();
  card.reset();
  display.trim();
  EXPECT_EQ(renderer.released.size(), 1u);

  // Not shown in time: let go of.
  display.setNow(Display::kAheadHeld);
  display.uploadAhead();
  display.trim();
  EXPECT_EQ(renderer.released.size(), 2u);
  EXPECT_EQ(display.cachedTextures(), 0u);

  // On show when asked for: kept past the scene going, until the next one shows it.
  card = display.newImage(nullptr, "card.png", 10, 10);
  const TextureId shown = card->texture()->id;
  display.preloadPicture("card.png");
  display.uploadAhead();
  card->removeSelf();
  card.reset();
  display.uploadAhead();
  display.trim();
  EXPECT_FALSE(released(shown));
  card = display.newImage(nullptr, "card.png", 10, 10);
  EXPECT_EQ(card->texture()->id, shown);
  display.uploadAhead();
  card->removeSelf();
  card.reset();
  display.trim();
  EXPECT_TRUE(released(shown));
}

// A card loaded to be masked later gets its masked copy with its picture; once the mask is
// set, drawing it takes that copy instead of making one, and the cache keeps it while the
// caller holds it, through trims, until the mask is set.
TEST_F(PictureCache, ACardMaskedLaterHasItsCopyMadeWithItsPicture) {
  auto& display = e->display();
  auto card = display.newUnloadedImage(nullptr, "card.png", 10, 10);
  auto ahead = display.loadMaskedLater(*card, "mask.png");
  ASSERT_TRUE(card->texture());
  ASSERT_TRUE(ahead.mask && ahead.masked);
  EXPECT_EQ(renderer.maskedMade, 1);
  display.trim();
  EXPECT_FALSE(released(ahead.masked->id));
  display.setMask(*card, "mask.png");
  EXPECT_EQ(display.maskedTexture(card->texture(), card->maskTexture()), ahead.masked);
  EXPECT_EQ(renderer.maskedMade, 1);
}

// After a resize to a screen that wants other twins, every new twin is asked to be read
// before the first is loaded, so they are read side by side rather than one after the
// other in the frame after the resize.
TEST_F(PictureCache, AResizeReadsTheNewTwinsBeforeLoadingAny) {
  for (const char* f : {"a@2x.png", "a@7x.png", "b@2x.png", "b@7x.png"})
    std::ofstream(dir + "/" + f) << "x";
  auto& display = e->display();
  auto a = display.newImage(nullptr, "a.png", 10, 10);
  auto b = display.newImage(nullptr, "b.png", 10, 10);
  ASSERT_EQ(a->texture()->file, "a@2x.png");
  renderer.loads.clear();
  e->stage().setScreen(3840, 2160);
  display.fitScale();
  EXPECT_EQ(a->texture()->file, "a@7x.png");
  EXPECT_EQ(b->texture()->file, "b@7x.png");
  ASSERT_EQ(renderer.loads.size(), 2u);
  const std::vector<std::string> both{dir + "/a@7x.png", dir + "/b@7x.png"};
  EXPECT_EQ(renderer.prefetches, both);
  EXPECT_EQ(renderer.loads, both);
}

}  // namespace
}  // namespace engine
