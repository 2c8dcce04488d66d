// Picture files read ahead: the surface taken is the file's, and what the reader keeps
// stays within its counts.
#include "engine/backend/sdl/picture_reader.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/backend/sdl/picture_file.hpp"

namespace engine {
namespace {

using Kind = PictureReader::Kind;

struct Folder {
  std::string path;
  Folder() {
    char pattern[] = "/tmp/tilly-reader-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~Folder() { std::filesystem::remove_all(path); }
  // A w x h PNG of one colour with the given alpha.
  std::string png(const std::string& name, int w, int h, uint8_t alpha) const {
    Pixels p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
      p.rgba[i] = 200;
      p.rgba[i + 3] = alpha;
    }
    std::string file = path + "/" + name, why;
    EXPECT_TRUE(writePngFile(p, file, &why)) << why;
    return file;
  }
};

void waitUntilRead(const PictureReader& reader, const std::string& path, Kind kind) {
  for (int i = 0; i < 2000 && !reader.ready(path, kind); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(reader.ready(path, kind)) << path;
}

// Read on its threads or, when none is free, at the take: the same pixels as a mask or
// as a picture; a file never asked for is the caller's to read.
TEST(PictureReader, GivesTheFileAsTheKindAskedFor) {
  Folder dir;
  const std::string half = dir.png("half.png", 3, 2, 128);
  for (size_t threads : {0, 2}) {
    PictureReader reader(threads, 8, size_t{1} << 20);
    reader.ahead(half, Kind::Picture);
    reader.ahead(half, Kind::Mask);
    reader.ahead(half, Kind::Mask);  // asked twice: read once
    EXPECT_EQ(reader.waiting(), 2u);
    bool asked = false;
    EXPECT_EQ(reader.take(dir.path + "/other.png", Kind::Picture, &asked), nullptr);
    EXPECT_FALSE(asked);
    for (Kind kind : {Kind::Picture, Kind::Mask}) {
      SDL_Surface* s = reader.take(half, kind, &asked);
      ASSERT_TRUE(asked);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->w, 3);
      EXPECT_EQ(s->h, 2);
      EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_RGBA32);
      EXPECT_EQ(static_cast<uint8_t*>(s->pixels)[3], 128) << threads;
      SDL_FreeSurface(s);
    }
    EXPECT_EQ(reader.waiting(), 0u);
    reader.take(half, Kind::Picture, &asked);  // taken already: read anew by the caller
    EXPECT_FALSE(asked);
  }
}

// Past its count, and past its bytes once read, the file asked for longest ago goes; a
// file that cannot be read is taken as nothing.
TEST(PictureReader, LetsGoOfTheOldestPastItsCountsAndBytes) {
  Folder dir;
  const std::string a = dir.png("a.png", 64, 64, 255), b = dir.png("b.png", 64, 64, 255),
                    c = dir.png("c.png", 64, 64, 255);
  struct Case {
    size_t threads, held, bytes;
    bool aKept;
  } cases[] = {
      {0, 2, size_t{1} << 20, false},  // three asked, two kept
      {0, 3, size_t{1} << 20, true},   // all three kept
      {1, 3, 2 * 64 * 64 * 4, false},  // two pictures' bytes: the first read goes
  };
  for (const auto& k : cases) {
    PictureReader reader(k.threads, k.held, k.bytes);
    for (const std::string& f : {a, b, c}) {
      reader.ahead(f, Kind::Picture);
      if (k.threads > 0) waitUntilRead(reader, f, Kind::Picture);
    }
    bool asked = false;
    SDL_Surface* s = reader.take(a, Kind::Picture, &asked);
    EXPECT_EQ(asked, k.aKept) << k.held << " " << k.bytes;
    if (s) SDL_FreeSurface(s);
    s = reader.take(c, Kind::Picture, &asked);
    EXPECT_TRUE(asked);
    EXPECT_NE(s, nullptr);
    if (s) SDL_FreeSurface(s);
  }
  PictureReader reader(1, 4, size_t{1} << 20);
  reader.ahead(dir.path + "/missing.png", Kind::Picture);
  reader.ahead(a, Kind::Picture);  // still being read as the reader goes
  bool asked = false;
  EXPECT_EQ(reader.take(dir.path + "/missing.png", Kind::Picture, &asked), nullptr);
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace engine
