// Which twin of a picture the game draws, and the names of twins.
#include "engine/display/twins.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Twins, NamesCarryTheirPixelsPerUnit) {
  struct Case {
    const char* file;
    int factor;
    const char* twin;
    int factorOfFile;
  };
  const Case cases[] = {
      {"hand.png", 1, "hand.png", 1},
      {"hand.png", 3, "hand@3x.png", 1},
      {"coloringbook/images/exitBtn.png", 7, "coloringbook/images/exitBtn@7x.png", 1},
      {"bg1@2x.jpg", 4, "bg1@4x.jpg", 2},  // a name that carries its factor has it replaced
      {"bg1@2x.jpg", 1, "bg1.jpg", 2},
      {"dir.v2/picture", 2, "dir.v2/picture@2x", 1},      // a dot in a folder is no extension
      {"me@home/hand.png", 2, "me@home/hand@2x.png", 1},  // nor an @ in a folder a factor
      {"mail@x.png", 2, "mail@x@2x.png", 1},  // "@x" without a number is part of the name
      {"a@2xb.png", 2, "a@2xb@2x.png", 1},    // nor is "@2x" with more after it
      {"a@0x.png", 3, "a@0x@3x.png", 1},      // nor a factor of nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(twins::name(c.file, c.factor), c.twin);
    EXPECT_EQ(twins::factorOf(c.file), c.factorOfFile);
    EXPECT_EQ(twins::factorOf(twins::name(c.file, c.factor)), c.factor);
  }
}

TEST(Twins, TheSmallestSharpTwinIsChosen) {
  struct Case {
    int width, height;  // the screen, in device pixels
    int factor;
  };
  const Case cases[] = {
      {480, 320, 1},   {481, 321, 2},   {960, 640, 2},    {1280, 720, 3},
      {1920, 1080, 4}, {2360, 1640, 5}, {2560, 1440, 5},  {2532, 1170, 4},  // a tablet, a phone
      {2880, 1920, 6}, {3840, 2160, 7}, {7680, 4320, 14},  // a star's twin; a picture without one
                                                           // draws its largest, 7
  };
  for (const auto& c : cases) {
    const float scale = std::min(c.width / 480.0f, c.height / 320.0f);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const int f = twins::sharpFactor(scale);
    EXPECT_EQ(f, c.factor);
    if (scale <= twins::kSharpestScreen) {
      EXPECT_GE(f / scale, 0.9999f);  // a texel a pixel or more
      // and from 3 device pixels a unit on, where the pictures are big, not much more
      if (scale >= 3) {
        EXPECT_LE((f / scale) * (f / scale), 1.6f);
      }
    }
  }
}

// A picture ships with twins up to the one sharp on a 3840 x 2160 screen at the largest
// scale the game shows it at: 7 for most, 14 for a star thrown at twice its size.
TEST(Twins, APictureShownBiggerShipsWithALargerTwin) {
  EXPECT_EQ(twins::largestTwin(1), 7);
  EXPECT_EQ(twins::largestTwin(2), 14);
  EXPECT_GE(twins::largestTwin(2) / (2 * twins::kSharpestScreen), 0.9999f);
}

// An atlas shown at up to 0.8 of its frames' size, with records for its @2x picture.
TEST(Twins, AnAtlasTwinIsSharpAtTheSizeItIsShown) {
  struct Case {
    int width, height;
    int factor;
  };
  const Case cases[] = {{480, 320, 2},   {960, 640, 4},    {1280, 720, 4},   {1920, 1080, 6},
                        {2560, 1440, 8}, {3000, 2000, 11}, {3840, 2160, 11}, {7680, 4320, 11}};
  for (const auto& c : cases) {
    const float scale = std::min(c.width / 480.0f, c.height / 320.0f);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const int f = twins::atlasFactor(2, scale, 0.8f);
    EXPECT_EQ(f, c.factor);
    if (c.width <= 3840) {
      EXPECT_GE(f / 2.0f / (scale * 0.8f), 0.9999f);
    }
  }
}

}  // namespace
}  // namespace engine
