// The start-up check reads pictures by their headers and ends: whole files pass, and a
// file cut anywhere, or one that is not what its name says, is caught.
#include "engine/backend/sdl_free/asset_check.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/picture_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

using tilly::testing::TempFolder;

// Encodes one generated picture as PNG and JPEG, reads both back as bytes, and builds whole, cut,
// padded and misnamed files from them. Each goes to assetProblem, whose answer is empty for a
// sound file and otherwise starts with the problem.
TEST(AssetCheck, WholePicturesPassAndCutOrForeignOnesAreNamed) {
  TempFolder f("tilly-asset-check");
  // A noisy picture, so that its data is many bytes long.
  Pixels p{64, 48, std::vector<uint8_t>(64 * 48 * 4)};
  uint32_t noise = 1;
  // Unsigned overflow wraps, so the fixed seed gives the same bytes on each run; the top byte is
  // taken because the low bits of such a generator repeat quickly.
  for (auto& byte : p.rgba)
    byte = static_cast<uint8_t>((noise = noise * 1664525u + 1013904223u) >> 24);
  std::string why;
  ASSERT_TRUE(writePngFile(p, f.at("whole.png"), &why)) << why;
  // The surface borrows the pixels of p, with rows 64 * 4 bytes apart, so p must outlive it.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), 64, 48, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SaveJPG(s, f.at("whole.jpg").c_str(), 90), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  const std::string png = f.bytesOf("whole.png"), jpg = f.bytesOf("whole.jpg");
  ASSERT_GT(png.size(), 1000u);
  ASSERT_GT(jpg.size(), 1000u);

  // Eight bytes hold just the PNG signature, and 30 end inside the checksum of the first chunk,
  // after the picture's size.
  const struct {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"a.png", png, ""},
      {"b.jpg", jpg, ""},
      {"upper.PNG", png, ""},
      {"sig.png", png.substr(0, 8), "is not a PNG picture"},
      {"head.png", png.substr(0, 30), "is cut short"},
      {"half.png", png.substr(0, png.size() / 2), "is cut short"},
      {"last-byte.png", png.substr(0, png.size() - 1), "is cut short"},
      {"jpeg-named.png", jpg, "is not a PNG picture"},
      {"empty.png", "", "is empty"},
      {"start.jpg", jpg.substr(0, 4), "is cut short"},
      {"half.jpg", jpg.substr(0, jpg.size() / 2), "is cut short"},
      {"last-byte.jpg", jpg.substr(0, jpg.size() - 1), "is cut short"},
      {"padded.jpg", jpg + std::string(4, '\0'), ""},
      {"png-named.jpg", png, "is not a JPEG picture"},
  };
  for (const auto& c : cases) {
    const std::string problem = assetProblem(f.put(c.name, c.bytes));
    // An empty expectation needs its own branch, since every string starts with "". Otherwise
    // rfind at position 0 tests the prefix, leaving the rest of the message free.
    if (*c.problem == 0)
      EXPECT_EQ(problem, "") << c.name;
    else
      EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.name << ": " << problem;
  }
  EXPECT_EQ(assetProblem(f.at("nothing.png")), "missing");
  EXPECT_EQ(assetProblem(f.path), "is not a file");
}

}  // namespace
}  // namespace engine
