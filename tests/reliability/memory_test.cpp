// A long play does not grow: big blocks (pictures, frames) keep pages of their own, so
// the heap is not left full of their holes; pictures of text go when nothing shows them;
// the headless records stay bounded.
#include "engine/core/memory.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/backend/headless/headless.hpp"
#include "engine/backend/headless/recording_audio.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/display/display.hpp"
#include "engine/loop/engine.hpp"

namespace engine {
namespace {

size_t ownPages() { return mallinfo2().hblks; }

// Blocks the compiler cannot see through (a malloc and a free of nothing used may vanish).
void* volatile gBlock = nullptr;
void* take(size_t bytes) {
  gBlock = std::malloc(bytes);
  std::memset(gBlock, 1, bytes);
  return gBlock;
}

// In a fresh process (the heap of a test program that ran others may hold free blocks of
// any size, which glibc hands out first).
TEST(MemoryDeathTest, ABigBlockFreedAndAskedForAgainGetsPagesOfItsOwn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer keeps memory its own way";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        keepLargeBlocksInOwnPages();
        // A frame freed, then a picture a little smaller: without the fixed threshold glibc
        // would have raised it past the frame's size and put the picture on the heap.
        std::free(take(4 << 20));
        const size_t before = ownPages();
        void* picture = take(3 << 20);
        const bool own = ownPages() == before + 1;
        std::free(picture);
        std::exit(own && ownPages() == before ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Memory, TheHeadlessSoundRecordKeepsOnlyTheLastThousand) {
  RecordingAudio audio;
  const SoundId click = audio.load(std::string(TILLY_ASSET_DIR) + "/clicksound.wav");
  const SoundId pop = audio.load(std::string(TILLY_ASSET_DIR) + "/pop1.wav");
  ASSERT_TRUE(click && pop);
  for (int i = 0; i < 5000; ++i) audio.play(click);
  audio.play(pop);
  ASSERT_EQ(audio.played().size(), RecordingAudio::kRecorded);
  EXPECT_NE(audio.played().back().find("pop1.wav"), std::string::npos);
  EXPECT_NE(audio.played().front().find("clicksound.wav"), std::string::npos);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Memory, PicturesOfTextGoWithTheLastObjectThatShowsThem) {
  HeadlessBackend backend;
  Engine e(backend.backend(), EngineOptions{TILLY_ASSET_DIR, 1});
  auto& renderer = dynamic_cast<SdlRenderer&>(*backend.backend().renderer);
  auto kept = e.display().newText(nullptr, "Stays on the screen", 20, {0, 0, 0, 255});
  const size_t before = renderer.textureCount();
  // An alert's lines, shown and taken away again and again.
  for (int i = 0; i < 200; ++i) {
    auto line = e.display().newText(nullptr, "Line " + std::to_string(i), 20, {0, 0, 0, 255}, 200);
    line->removeSelf();
  }
  EXPECT_LE(renderer.textureCount(), before + 1)
      << "only the last line may wait for the next text or trim";
  e.display().trim();
  EXPECT_EQ(renderer.textureCount(), before) << "the text still shown keeps its picture";
  EXPECT_GT(kept->width(), 0);
}

}  // namespace
}  // namespace engine
