// The grown-ups' pictures page through the real program: behind the gate, a photo added
// through the file chooser becomes a puzzle, a blank page and a drawing go to print on a
// sheet sharp enough for paper, and the photo is taken away again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backend/sdl/picture_file.hpp"
#include "engine/backend/sdl/surfaces.hpp"
#include "engine/image/png_density.hpp"
#include "game/shared/own_pictures.hpp"
#include "tests/e2e/child.hpp"
#include "tests/support/photos.hpp"
#include "tests/support/temp_folder.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;

// How many pixels of the sheet are ink: dark, as the line art's lines are.
size_t inkOn(const engine::Pixels& p, int x0, int x1) {
  size_t ink = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = x0; x < x1; ++x) ink += colourAt(p, x, y).r < 100 && colourAt(p, x, y).g < 100;
  return ink;
}

TEST(PicturesPageThroughTheProtocol, AGrownUpAddsAPhotoPrintsAndTakesThePhotoAway) {
  TempFolder dir("tilly-page");
  const std::string pictures = dir.at("Pictures"), photo = dir.at("beach.jpg");
  fs::create_directories(pictures);
  ASSERT_TRUE(writeJpeg(photo, 1200, 900, [](int x, int y) {
    return Rgb8{uint8_t(x < 600 ? 240 : 20), uint8_t(y < 450 ? 200 : 30), 90};
  }));
  // A drawing the child saved in an earlier run: stripes of colour across the screen.
  engine::Pixels drawing;
  drawing.width = 960;
  drawing.height = 640;
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 960; ++x)
      for (uint8_t c : {uint8_t(x / 4), uint8_t(255 - x / 4), uint8_t(y / 3), uint8_t(255)})
        drawing.rgba.push_back(c);
  ASSERT_TRUE(engine::writePngFile(drawing, pictures + "/Tilly 2026-12-24 10-00-00.png", nullptr));

  Child r({"--save-dir", pictures, "--data-dir", dir.at("data"), "--photo", photo});
  ASSERT_TRUE(r.waitFor("slidemenu", 20000));
  EXPECT_EQ(r.ownPictures(), 1) << "the drawing";
  auto clown = r.whenTouchable("clownbutton.png");
  ASSERT_TRUE(clown);
  r.tap(*clown);
  r.advance(300);
  r.tap({450, 30});  // the promotion card's close corner
  r.advance(2500);
  // One way in for a grown-up: the settings page, behind the gate, names the photos
  // folder and leads to the pictures page.
  EXPECT_FALSE(r.named("picturesbutton")) << "the pictures page has no door of its own";
  auto settings = r.named("settingsbutton");
  ASSERT_TRUE(settings);
  r.tap(*settings);
  r.advance(300);
  EXPECT_FALSE(r.named("picturesbutton")) << "the way waits behind the gate";
  ASSERT_TRUE(r.passGate());
  r.advance(300);
  std::vector<const Value*> notes;
  const Value settingsPage = r.tree();
  all(
      settingsPage, [](const Value& n) { return text(*n.get("fields"), "name") == "photosfolder"; },
      notes);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(text(*notes[0]->get("fields"), "folder"), pictures + "/Puzzles");
  r.send(R"({"cmd":"screenshot","file":"/tmp/photos-settings-page.png"})");
  auto button = r.named("picturesbutton");
  ASSERT_TRUE(button);
  r.tap(*button);
  r.advance(300);

  auto add = r.named("addphoto");
  ASSERT_TRUE(add);
  r.tap(*add);
  r.advance(100);
  ASSERT_FALSE(r.alerts.empty());
  EXPECT_EQ(text(r.alerts.back(), "message"),
            "The photo is a puzzle now. You find it in the menu after the pictures.");
  r.send(R"({"cmd":"alert","button":1})");
  EXPECT_EQ(r.ownPictures(), 2);

  // A blank page, the owl's: its line art on white, sharp on paper.
  auto page = r.named("print", "page", 5);
  ASSERT_TRUE(page);
  r.tap(*page);
  r.advance(100);
  ASSERT_EQ(r.prints.size(), 1u);
  EXPECT_TRUE(flag(r.prints[0], "ok"));
  auto sheet = engine::readPicture(text(r.prints[0], "file"));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->width, OwnPictures::kPrintWidth);
  EXPECT_EQ(sheet->height, OwnPictures::kPrintHeight);
  // 2400 pixels across 11.69 inches of A4 and 1700 up 8.5 inches of Letter: 200 a inch.
  EXPECT_GE(sheet->width / 11.69, 200);
  EXPECT_GE(sheet->height / 8.5, 200);
  // The file says its size, so a viewer prints it across the sheet: within A4 both ways.
  std::ifstream file(text(r.prints[0], "file"), std::ios::binary);
  const auto density =
      engine::pngDensity(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}));
  ASSERT_TRUE(density);
  EXPECT_LE(sheet->width * 1000.0 / *density, 297);
  EXPECT_LE(sheet->height * 1000.0 / *density, 210);
  EXPECT_GE(sheet->width * 1000.0 / *density, 290);
  EXPECT_EQ(inkOn(*sheet, 0, 90), 0u) << "a white margin";
  EXPECT_GT(inkOn(*sheet, 100, 2300), size_t(2400 * 1700 / 200)) << "the lines are there";

  // The drawing, laid on the sheet as large as fits: its colours where they were.
  std::vector<const Value*> drawings;
  const Value root = r.tree();
  all(
      root,
      [](const Value& n) {
        return text(*n.get("fields"), "name") == "print" && text(*n.get("fields"), "id") != "";
      },
      drawings);
  ASSERT_EQ(drawings.size(), 1u);
  r.tap(centre(*drawings[0]));
  r.advance(100);
  ASSERT_EQ(r.prints.size(), 2u);
  auto printed = engine::readPicture(text(r.prints[1], "file"));
  ASSERT_TRUE(printed);
  EXPECT_EQ(printed->width, OwnPictures::kPrintWidth);
  // 960 x 640 at 2200 / 960 is 2200 x 1466, in the sheet's middle.
  for (int fx : {1, 5, 9})
    for (int fy : {1, 5, 9}) {
      const int x = fx * 96, y = fy * 64;
      const Rgb8 want = colourAt(drawing, x, y);
      const Rgb8 got = colourAt(*printed, 100 + x * 2200 / 960, (1700 - 1466) / 2 + y * 2200 / 960);
      EXPECT_NEAR(got.r, want.r, 4);
      EXPECT_NEAR(got.g, want.g, 4);
      EXPECT_NEAR(got.b, want.b, 4);
    }

  auto cross = r.named("removephoto");
  ASSERT_TRUE(cross);
  r.tap(*cross);
  r.advance(100);
  EXPECT_EQ(r.ownPictures(), 1);
  EXPECT_FALSE(r.named("removephoto"));
  // Closed after a change, the menu is built afresh.
  auto close = r.named("picturesclose");
  ASSERT_TRUE(close);
  r.tap(*close);
  EXPECT_TRUE(r.waitFor("slidemenu_dummy", 1000) || r.scene == "slidemenu");
  r.send(R"({"cmd":"quit"})");
  EXPECT_EQ(r.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
