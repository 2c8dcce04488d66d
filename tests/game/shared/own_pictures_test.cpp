// Photos through the importer: turned upright by their orientation tag, cut to the square
// around their middle, kept as a puzzle; every kind of bad file refused with a word for the
// grown-up and nothing kept.
#include "game/shared/own_pictures.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/backend/sdl/picture_file.hpp"
#include "engine/backend/sdl/surfaces.hpp"
#include "tests/support/photos.hpp"
#include "tests/support/temp_folder.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;

constexpr Rgb8 kRed{230, 20, 20}, kGreen{20, 200, 40}, kBlue{20, 40, 230}, kYellow{240, 220, 20};

// The photo as it should look: four coloured quarters of a W x H picture.
Rgb8 upright(int x, int y, int w, int h) {
  return y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kYellow);
}

// The pixel a camera stores at (x, y) for a photo that looks like upright() once turned as
// its orientation tag says (EXIF: 6 is stored a quarter turn anticlockwise, 8 clockwise,
// 2, 4, 5 and 7 mirrored).
Rgb8 stored(int tag, int x, int y, int w, int h) {
  switch (tag) {
    case 2:
      return upright(w - 1 - x, y, w, h);
    case 3:
      return upright(w - 1 - x, h - 1 - y, w, h);
    case 4:
      return upright(x, h - 1 - y, w, h);
    case 5:
      return upright(y, x, w, h);
    case 6:
      return upright(w - 1 - y, x, w, h);
    case 7:
      return upright(w - 1 - y, h - 1 - x, w, h);
    case 8:
      return upright(y, h - 1 - x, w, h);
    default:
      return upright(x, y, w, h);
  }
}

bool near(Rgb8 a, Rgb8 b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

struct Importer {
  TempFolder folder{"tilly-importer"};
  engine::HeadlessOptions options;
  std::unique_ptr<engine::HeadlessPlatform> platform;
  std::unique_ptr<OwnPictures> own;
  Importer() {
    options.dataDir = folder.at("data");
    options.saveDir = folder.at("pictures");
    platform = std::make_unique<engine::HeadlessPlatform>(options);
    own = std::make_unique<OwnPictures>(*platform);
    own->setScale(2);  // a 960 x 640 screen
  }
  // Adds the photo and waits: the grown-up's word, "" when it was taken.
  std::string add(const std::string& path) {
    std::string word = "(no answer)";
    own->addPhoto(path, [&word](bool ok, const std::string& why) { word = ok ? "" : why; });
    own->settle(true);
    return word;
  }
};

TEST(OwnPictures, APhotoIsTurnedByItsTagAndCutToItsMiddleSquare) {
  Importer importer;
  const int w = 600, h = 400;
  for (int tag = 1; tag <= 8; ++tag) {
    SCOPED_TRACE("orientation " + std::to_string(tag));
    const bool sideways = tag >= 5;
    const std::string file = importer.folder.at("tag" + std::to_string(tag) + ".jpg");
    ASSERT_TRUE(writeJpeg(
        file, sideways ? h : w, sideways ? w : h,
        [&](int x, int y) { return stored(tag, x, y, w, h); }, tag));
    ASSERT_EQ(importer.add(file), "");
    const auto newest = importer.own->list().front();
    auto picture = engine::readPicture(newest.picture);  // a 2x screen's board: 1x, 624 px
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 624);
    EXPECT_EQ(picture->height, 624);
    // The middle square of a landscape photo keeps all four quarters, each in its corner.
    EXPECT_TRUE(near(colourAt(*picture, 150, 150), kRed));
    EXPECT_TRUE(near(colourAt(*picture, 470, 150), kGreen));
    EXPECT_TRUE(near(colourAt(*picture, 150, 470), kBlue));
    EXPECT_TRUE(near(colourAt(*picture, 470, 470), kYellow));
    EXPECT_TRUE(fs::is_regular_file(
        fs::path(newest.card).replace_filename(fs::path(newest.card).stem().string() + "@2x.png")));
  }
  EXPECT_EQ(importer.own->list().size(), 8u);
  // Taken away again, one at a time, for good.
  const auto first = importer.own->list().front().id;
  EXPECT_TRUE(importer.own->removePhoto(first));
  EXPECT_FALSE(importer.own->removePhoto(first));
  EXPECT_EQ(importer.own->list().size(), 7u);
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

engine::Pixels plain(int w, int h) {
  engine::Pixels p;
  p.width = w;
  p.height = h;
  p.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
  return p;
}

TEST(OwnPictures, EveryKindOfPhotoIsTakenOrRefusedWithAWord) {
  Importer importer;
  auto at = [&](const char* name) { return importer.folder.at(name); };
  auto gradient = [](int x, int y) {
    return Rgb8{uint8_t(x * 7), uint8_t(y * 5), uint8_t((x + y) * 3)};
  };
  writeJpeg(at("small.jpg"), 150, 150, gradient);
  writeJpeg(at("panorama.jpg"), 3000, 600, gradient);
  writeJpeg(at("fine.jpg"), 800, 600, gradient);
  {
    std::ifstream in(at("fine.jpg"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    writeBytes(at("cut.jpg"), bytes.substr(0, bytes.size() / 2));
  }
  ASSERT_TRUE(engine::writePngFile(plain(800, 600), at("fine.png"), nullptr));
  ASSERT_TRUE(engine::writePngFile(plain(1, 1), at("dot.png"), nullptr));
  SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(bmp, nullptr, 0xff8040ff);
  SDL_SaveBMP(bmp, at("fine.bmp").c_str());
  SDL_FreeSurface(bmp);
  writeBytes(at("letter.txt"), "Dear grandma, here is the photo.");
  writeBytes(at("phone.heic"), std::string("\0\0\0\x18"
                                           "ftypheic\0\0\0\0mif1heic",
                                           24));
  // A PNG whose header claims 6000 x 4000: such a kind is decoded whole only when modest.
  writeBytes(at("huge.png"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x17\x70\0\0\x0f\xa0"
                                         "\x08\x06\0\0\0",
                                         29));

  const struct {
    const char* file;
    std::string word;
  } cases[] = {
      {"fine.jpg", ""},
      {"fine.png", ""},
      {"fine.bmp", ""},
      {"small.jpg", "This picture is too small for a puzzle."},
      {"dot.png", "This picture is too small for a puzzle."},
      {"panorama.jpg", "This picture is too long and narrow for a puzzle."},
      {"cut.jpg", "This picture is damaged."},
      {"letter.txt", "This file is not a picture."},
      {"phone.heic", "Tilly cannot read this kind of picture. Use JPEG or PNG."},
      {"huge.png", "This picture is too big. Use a JPEG photo or a smaller picture."},
      {"missing.jpg", "This file cannot be read."},
  };
  size_t kept = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(importer.add(at(c.file)), c.word);
    if (c.word.empty()) ++kept;
    // A refused file leaves nothing behind.
    EXPECT_EQ(importer.own->list().size(), kept);
  }
}

// A 50 megapixel photo from a phone is taken: it is decoded at an eighth of its size
// (bench/own_pictures measures the memory), and the puzzle is as sharp as any other.
TEST(OwnPictures, AFiftyMegapixelPhotoIsTakenDecodedSmall) {
  Importer importer;
  const std::string file = importer.folder.at("big.jpg");
  ASSERT_TRUE(writeJpeg(
      file, 8192, 6144, [](int x, int y) { return upright(x, y, 8192, 6144); }, 0, 60));
  ASSERT_EQ(importer.add(file), "");
  auto picture = engine::readPicture(importer.own->list().front().picture);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 624);
  EXPECT_TRUE(near(colourAt(*picture, 100, 100), kRed));
  EXPECT_TRUE(near(colourAt(*picture, 520, 520), kYellow));
}

// Photos put in the photos folder by hand become puzzles once; one taken away stays away.
TEST(OwnPictures, PhotosInTheFolderArePuzzlesUntilTakenAway) {
  Importer importer;
  fs::create_directories(importer.platform->photosFolder());
  writeJpeg(importer.platform->photosFolder() + "/beach.jpg", 900, 600,
            [](int x, int y) { return upright(x, y, 900, 600); });
  importer.own->refresh();
  importer.own->settle(true);
  ASSERT_EQ(importer.own->list().size(), 1u);
  const auto id = importer.own->list().front().id;
  importer.own->refresh();
  importer.own->settle(true);
  EXPECT_EQ(importer.own->list().size(), 1u) << "made once";
  EXPECT_TRUE(importer.own->removePhoto(id));
  importer.own->refresh();
  importer.own->settle(true);
  EXPECT_TRUE(importer.own->list().empty());
  EXPECT_TRUE(fs::exists(importer.platform->photosFolder() + "/beach.jpg")) << "the file stays";
}

// A platform that keeps its own copies of the drawings saved, as the browser does.
struct KeepsItsCopies : engine::HeadlessPlatform {
  using HeadlessPlatform::HeadlessPlatform;
  bool ownsSavedPictures() const override { return true; }
};

TEST(OwnPictures, ADrawingIsTakenAwayOnlyWhereTheGameKeepsItsCopy) {
  for (const bool owns : {false, true}) {
    SCOPED_TRACE(owns ? "the game's copy" : "the person's file");
    Importer importer;
    if (owns) {
      importer.own.reset();
      importer.platform = std::make_unique<KeepsItsCopies>(importer.options);
      importer.own = std::make_unique<OwnPictures>(*importer.platform);
      importer.own->setScale(2);
    }
    fs::create_directories(importer.options.saveDir);
    engine::Pixels drawing;
    drawing.width = 960;
    drawing.height = 640;
    drawing.rgba.assign(960 * 640 * 4, 200);
    const std::string file = importer.options.saveDir + "/Tilly 2027-01-02 09-30-00.png";
    ASSERT_TRUE(engine::writePngFile(drawing, file, nullptr));
    importer.own->refresh();
    importer.own->settle(true);
    ASSERT_EQ(importer.own->list().size(), 1u);
    const auto id = importer.own->list().front().id;
    EXPECT_FALSE(importer.own->removeDrawing("d-Tilly_2027-01-02_09-30-01"));
    EXPECT_EQ(importer.own->removeDrawing(id), owns);
    importer.own->refresh();
    importer.own->settle(true);
    EXPECT_EQ(importer.own->list().size(), owns ? 0u : 1u) << "not made again";
    EXPECT_EQ(fs::exists(file), !owns);
  }
}

}  // namespace
}  // namespace tilly::testing
