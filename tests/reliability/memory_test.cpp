// The program keeps big blocks (pictures, frames) in pages of their own, so a long play
// does not leave the heap full of their holes.
#include "engine/app/memory.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

size_t ownPages() { return mallinfo2().hblks; }

TEST(Memory, ABigBlockFreedAndAskedForAgainGetsPagesOfItsOwn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer keeps memory its own way";
#endif
  keepLargeBlocksInOwnPages();
  // A frame freed, then a picture a little smaller: without the fixed threshold glibc
  // would have raised it past the frame's size and put the picture on the heap.
  void* frame = std::malloc(4 << 20);
  std::memset(frame, 1, 4 << 20);
  std::free(frame);
  const size_t before = ownPages();
  void* picture = std::malloc(3 << 20);
  std::memset(picture, 1, 3 << 20);
  EXPECT_EQ(ownPages(), before + 1);
  std::free(picture);
  EXPECT_EQ(ownPages(), before);
}

}  // namespace
}  // namespace engine
