// Large textured triangles on SDL's software renderer: kept within what it can map, and
// drawn where and as they should be (before, the turning logo at 2560 x 1440 crashed it).
#include "engine/backend/sdl/software_triangles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/picture_file.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A picture shown on a square of `side` pixels centred at (cx, cy), turned by `degrees`,
// its texture coordinates from u0 to u1 across and 0 to 1 down.
struct Slanted {
  float cx, cy, side, degrees, u0, u1;

  // Where the point at (s, t) of the square (0 to 1 each way) lands on the screen.
  SDL_FPoint at(float s, float t) const {
    const float a = degrees * static_cast<float>(M_PI) / 180, c = std::cos(a), n = std::sin(a);
    const float x = (s - 0.5f) * side, y = (t - 0.5f) * side;
    return {cx + x * c - y * n, cy + x * n + y * c};
  }
  std::vector<SDL_Vertex> vertices() const {
    std::vector<SDL_Vertex> v;
    for (auto [s, t] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}})
      v.push_back({at(s, t), {255, 255, 255, 255}, {u0 + (u1 - u0) * s, t}});
    return v;
  }
  Batch batch(TextureId texture) const {
    Batch b;
    b.texture = texture;
    for (const SDL_Vertex& v : vertices())
      b.vertices.push_back(
          {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y, 255, 255, 255, 255});
    b.indices = {0, 1, 2, 0, 2, 3};
    return b;
  }
};

float areaOf(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices) {
  float sum = 0;
  for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const SDL_FPoint a = v[indices[i]].position, b = v[indices[i + 1]].position,
                     c = v[indices[i + 2]].position;
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return sum;
}

struct Case {
  const char* name;
  Slanted shape;
  int textureWidth, textureHeight;
  bool changed, cut;
};

TEST(SoftwareTriangles, TrianglesTooLargeToMapAreTurnedOrCut) {
  const Case cases[] = {
      {"a small picture, turned", {100, 100, 60, 10, 0, 1}, 256, 256, false, false},
      {"a large picture, upright", {1280, 720, 1400, 0, 0, 1}, 4096, 4096, false, false},
      // The logo at 2560 x 1440: its first corner is the texture's origin.
      {"the logo turning", {1280, 720, 868, 1.07f, 0, 1}, 1330, 1330, true, false},
      // A frame in the middle of a wide atlas: no corner near the origin.
      {"a frame of an atlas", {1280, 720, 800, 30, 0.45f, 0.55f}, 6000, 64, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SDL_Vertex> v = c.shape.vertices();
    const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    const auto result =
        software_triangles::keepInRange(v, indices, c.textureWidth, c.textureHeight);
    ASSERT_EQ(result.has_value(), c.changed);
    EXPECT_EQ(v.size() > 4, c.cut);
    if (!result) continue;
    for (size_t i = 0; i + 3 <= result->size(); i += 3)
      EXPECT_TRUE(software_triangles::mapsSafely(v[(*result)[i]], v[(*result)[i + 1]],
                                                 v[(*result)[i + 2]], c.textureWidth,
                                                 c.textureHeight));
    EXPECT_NEAR(areaOf(v, *result), c.shape.side * c.shape.side, c.shape.side);
  }
}

// The square drawn at 2560 x 1440 shows each quarter of its picture where it belongs, and
// nothing of the background inside it: cut edges meet.
TEST(SoftwareTriangles, LargeTurnedPicturesDrawWhereTheyBelong) {
  const std::string folder = (fs::temp_directory_path() / "tilly-software-triangles").string();
  fs::create_directories(folder);
  const Colour kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 160, 0, 255},
      kYellow{255, 220, 0, 255}, kBackground{255, 0, 255, 255};
  const struct {
    const char* name;
    Slanted shape;
    int width, height;
  } cases[] = {{"the logo turning", {1280, 720, 868, 1.07f, 0, 1}, 1330, 1330},
               {"a frame of an atlas", {1280, 720, 800, 30, 0.45f, 0.55f}, 6000, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Quarters about the middle of what the square shows.
    const float middle = (c.shape.u0 + c.shape.u1) / 2 * c.width;
    Pixels picture{c.width, c.height, std::vector<uint8_t>(size_t(c.width) * c.height * 4)};
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const bool left = x < middle, top = y < c.height / 2;
        const Colour k = left ? (top ? kRed : kGreen) : (top ? kBlue : kYellow);
        uint8_t* px = &picture.rgba[(size_t(y) * c.width + x) * 4];
        px[0] = k.r, px[1] = k.g, px[2] = k.b, px[3] = k.a;
      }
    const std::string path = folder + "/picture.png";
    std::string why;
    ASSERT_TRUE(writePngFile(picture, path, &why)) << why;

    auto r = SdlRenderer::offscreen(2560, 1440, false, nullptr);
    ASSERT_TRUE(r);
    const auto t = r->loadTexture(path);
    ASSERT_TRUE(t);
    DrawList list;
    list.background = kBackground;
    list.items.emplace_back();
    list.items.back().batch = c.shape.batch(t->id);
    r->render(list);
    const auto frame = r->readFrame();
    ASSERT_TRUE(frame);
    auto colourAt = [&](SDL_FPoint p) {
      const uint8_t* px = &frame->rgba[(size_t(p.y) * frame->width + size_t(p.x)) * 4];
      return Colour{px[0], px[1], px[2], px[3]};
    };
    auto same = [](Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    const std::pair<SDL_FPoint, Colour> probes[] = {{{0.25f, 0.25f}, kRed},
                                                    {{0.75f, 0.25f}, kBlue},
                                                    {{0.25f, 0.75f}, kGreen},
                                                    {{0.75f, 0.75f}, kYellow}};
    for (const auto& [st, want] : probes)
      EXPECT_TRUE(same(colourAt(c.shape.at(st.x, st.y)), want)) << st.x << "," << st.y;
    int background = 0;
    for (float s = 0.01f; s < 0.99f; s += 0.002f)
      for (float u = 0.01f; u < 0.99f; u += 0.002f)
        background += same(colourAt(c.shape.at(s, u)), kBackground);
    EXPECT_EQ(background, 0);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
