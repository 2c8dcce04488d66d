// A sheet's size told in its PNG: the pHYs chunk written where viewers look for it (after
// the header, before the image), replaced rather than doubled, and the picture still whole.
#include "engine/image/png_density.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/backend/sdl/picture_file.hpp"
#include "engine/backend/sdl/surfaces.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

TEST(PngDensity, TheSheetsSizeIsToldAndThePictureStaysWhole) {
  tilly::testing::TempFolder dir("tilly-density");
  Pixels p;
  p.width = 30;
  p.height = 20;
  for (int i = 0; i < 600; ++i)
    for (uint8_t c : {uint8_t(i), uint8_t(i * 3), uint8_t(i * 7), uint8_t(255)})
      p.rgba.push_back(c);
  const std::string file = dir.at("sheet.png");
  ASSERT_TRUE(writePngFile(p, file, nullptr));
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
  EXPECT_FALSE(pngDensity(png));

  ASSERT_TRUE(setPngDensity(png, 8096));
  ASSERT_TRUE(setPngDensity(png, 7874));  // 200 dots an inch: the first is replaced
  EXPECT_EQ(pngDensity(png), 7874u);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  auto back = readPicture(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, p.rgba);

  std::vector<uint8_t> damaged = png;
  damaged[41] ^= 1;  // the density's own bytes, under its check sum
  EXPECT_FALSE(pngDensity(damaged));
  std::vector<uint8_t> notPng(png.begin() + 1, png.end());
  EXPECT_FALSE(setPngDensity(notPng, 8096));
  EXPECT_EQ(notPng.size(), png.size() - 1);
}

}  // namespace
}  // namespace engine
