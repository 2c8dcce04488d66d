// The grown-ups' photos and pages to print in the browser: a photo picked in the page's
// file picker becomes a puzzle that is solved, is still there after a reload and is taken
// away; bad files get the desktop's words; a page goes to the browser's print dialog on a
// landscape sheet, sharp enough for paper. Skipped without the browser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/backend/sdl/picture_file.hpp"
#include "engine/backend/sdl/surfaces.hpp"
#include "engine/image/png_density.hpp"
#include "game/shared/own_pictures.hpp"
#include "tests/e2e/browser_page.hpp"
#include "tests/e2e/child.hpp"
#include "tests/e2e/own_steps.hpp"
#include "tests/e2e/solving.hpp"
#include "tests/support/photos.hpp"
#include "tests/support/temp_folder.hpp"

namespace tilly::testing {
namespace {

constexpr Rgb8 kRed{230, 20, 20}, kGreen{20, 200, 40}, kBlue{20, 40, 230}, kYellow{240, 220, 20};

bool near(Rgb8 a, Rgb8 b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

TEST(BrowserPhotos, APhotoPickedInThePageIsSolvedKeptAndTakenAway) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  TempFolder dir("tilly-web-photo");
  // A phone's photo held upright: stored sideways, 1200 x 1600, with orientation 6 (turn a
  // quarter clockwise); upright it is 1600 x 1200 of four coloured quarters.
  const int w = 1600, h = 1200;
  auto upright = [&](int x, int y) {
    return y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kYellow);
  };
  const std::string photo = dir.at("phone.jpg");
  ASSERT_TRUE(writeJpeg(
      photo, h, w, [&](int x, int y) { return upright(w - 1 - y, x); }, 6));

  Child r({"--photo", photo});
  ASSERT_TRUE(r.waitFor("slidemenu", 20000));
  EXPECT_EQ(r.ownPictures(), 0);
  ASSERT_TRUE(openPicturesPage(r));
  realTap(r, *r.named("addphoto"));
  ASSERT_TRUE(framesUntil(r, [&] { return !r.alerts.empty(); })) << "no word after the picker";
  EXPECT_EQ(text(r.alerts.back(), "message"),
            "The photo is a puzzle now. You find it in the menu after the pictures.");
  r.send(R"({"cmd":"alert","button":1})");
  EXPECT_EQ(r.ownPictures(), 1);

  // In the menu it is the card after the ten pictures; its puzzle is the photo's middle.
  auto close = r.named("picturesclose");
  ASSERT_TRUE(close);
  r.tap(*close);
  ASSERT_TRUE(r.waitFor("slidemenu", 5000));
  ASSERT_TRUE(startTheFirstOwnPuzzle(r));
  EXPECT_EQ(number(r.send(R"({"cmd":"state"})"), "levelVar"), 11);
  r.advance(kLanded + 100);
  solvePuzzle(r, 1, true, [&] { return allTilesPlaced(r); });
  r.advance(250);
  const std::string shot = r.tilly.dir() + "/solved.png";
  r.send(R"({"cmd":"screenshot","file":")" + shot + R"("})");
  auto screen = engine::readPicture(shot);
  ASSERT_TRUE(screen);
  // The board, 624 pixels square at (168, 8): the four quarters upright, each in its corner.
  EXPECT_TRUE(near(colourAt(*screen, 168 + 150, 8 + 150), kRed));
  EXPECT_TRUE(near(colourAt(*screen, 168 + 470, 8 + 150), kGreen));
  EXPECT_TRUE(near(colourAt(*screen, 168 + 150, 8 + 470), kBlue));
  EXPECT_TRUE(near(colourAt(*screen, 168 + 470, 8 + 470), kYellow));
  if (::testing::Test::HasFailure()) {
    std::error_code ec;
    std::filesystem::copy_file(shot, "/tmp/browser-photo-solved.png",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
  r.advance(500);
  EXPECT_EQ(r.cheers, 1) << "the reward follows as after any puzzle";

  // Kept in the browser's storage: there after the page starts again, until taken away.
  EXPECT_TRUE(flag(r.send(R"({"cmd":"reload"})"), "ok"));
  r.scene.clear();
  ASSERT_TRUE(r.waitFor("slidemenu", 20000));
  EXPECT_EQ(r.ownPictures(), 1);
  ASSERT_TRUE(openPicturesPage(r));
  auto cross = r.named("removephoto");
  ASSERT_TRUE(cross);
  r.tap(*cross);
  r.advance(100);
  EXPECT_EQ(r.ownPictures(), 0);
  EXPECT_TRUE(flag(r.send(R"({"cmd":"reload"})"), "ok"));
  r.scene.clear();
  ASSERT_TRUE(r.waitFor("slidemenu", 20000));
  EXPECT_EQ(r.ownPictures(), 0) << "taken away for good";
  r.send(R"({"cmd":"quit"})");
  EXPECT_EQ(r.tilly.wait(), 0);
}

TEST(BrowserPhotos, BadFilesGetTheDesktopsWordsAndChangeNothing) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  TempFolder dir("tilly-web-bad");
  auto gradient = [](int x, int y) { return Rgb8{uint8_t(x * 7), uint8_t(y * 5), 90}; };
  ASSERT_TRUE(writeJpeg(dir.at("panorama.jpg"), 3000, 600, gradient));
  ASSERT_TRUE(writeJpeg(dir.at("fine.jpg"), 800, 600, gradient));
  {
    std::ifstream in(dir.at("fine.jpg"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(dir.at("cut.jpg"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  std::ofstream(dir.at("letter.txt")) << "Dear grandma, here is the photo.";
  engine::Pixels dot;
  dot.width = dot.height = 1;
  dot.rgba = {200, 10, 10, 255};
  ASSERT_TRUE(engine::writePngFile(dot, dir.at("dot.png"), nullptr));

  std::vector<std::string> args;
  for (const char* f : {"panorama.jpg", "cut.jpg", "letter.txt", "dot.png"})
    args.insert(args.end(), {"--photo", dir.at(f)});
  Child r(args);
  ASSERT_TRUE(r.waitFor("slidemenu", 20000));
  ASSERT_TRUE(openPicturesPage(r));
  realTap(r, *r.named("addphoto"));
  std::multiset<std::string> words;
  ASSERT_TRUE(framesUntil(r, [&] {
    // Each word is answered before the next is looked for.
    const std::vector<Value> shown = std::move(r.alerts);
    r.alerts.clear();
    for (const auto& a : shown) {
      words.insert(text(a, "message"));
      r.send(R"({"cmd":"alert","button":1})");
    }
    return words.size() >= 4;
  }));
  EXPECT_EQ(words, (std::multiset<std::string>{
                       "This picture is too long and narrow for a puzzle.",
                       "This picture is damaged.",
                       "This file is not a picture.",
                       "This picture is too small for a puzzle.",
                   }));
  EXPECT_EQ(r.ownPictures(), 0);
  r.send(R"({"cmd":"quit"})");
  EXPECT_EQ(r.tilly.wait(), 0);
}

TEST(BrowserPrint, APageGoesToThePrintDialogOnALandscapeSheetSharpForPaper) {
  if (!inBrowser())
    GTEST_SKIP() << "the browser journeys run with TILLY_E2E_PROGRAM (scripts/test sets it)";
  TempFolder dir("tilly-web-print");
  Child r({});
  ASSERT_TRUE(r.waitFor("slidemenu", 20000));
  ASSERT_TRUE(openPicturesPage(r));
  auto page = r.named("print", "page", 5);
  ASSERT_TRUE(page);
  r.tap(*page);
  const std::string file = dir.at("handed.png");
  Value printed;
  ASSERT_TRUE(framesUntil(r, [&] {
    printed = r.send(R"({"cmd":"printed","file":")" + file + R"("})");
    return number(printed, "prints") >= 1;
  })) << "nothing went to the print dialog";
  ASSERT_EQ(r.prints.size(), 1u);
  EXPECT_TRUE(flag(r.prints[0], "ok"));

  // What the dialog was given: the sheet, 2400 x 1700, its lines on white, its size told.
  auto sheet = engine::readPicture(file);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->width, OwnPictures::kPrintWidth);
  EXPECT_EQ(sheet->height, OwnPictures::kPrintHeight);
  size_t ink = 0, margin = 0;
  for (int y = 0; y < sheet->height; ++y)
    for (int x = 0; x < sheet->width; ++x) {
      const Rgb8 c = colourAt(*sheet, x, y);
      const bool dark = c.r < 100 && c.g < 100;
      (x < 90 ? margin : ink) += dark;
    }
  EXPECT_EQ(margin, 0u) << "a white margin";
  EXPECT_GT(ink, size_t(2400 * 1700 / 200)) << "the lines are there";
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(engine::pngDensity(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})),
            OwnPictures::kPrintPixelsPerMetre);
  // And the document the browser prints: one landscape sheet holding that picture whole,
  // at 200 dots an inch or more across it.
  const Value* paper = printed.get("paper");
  ASSERT_TRUE(paper && paper->isArray());
  const auto& box = *std::get<std::shared_ptr<engine::json::Array>>(paper->v);
  ASSERT_EQ(box.size(), 2u);
  const double across = std::get<double>(box[0].v) / 72, up = std::get<double>(box[1].v) / 72;
  EXPECT_GT(across, up) << "a landscape sheet";
  EXPECT_GE(OwnPictures::kPrintWidth / across, 200);
  EXPECT_GE(OwnPictures::kPrintHeight / up, 200);
  bool whole = false;
  if (const Value* images = printed.get("images"); images && images->isArray())
    for (const auto& i : *std::get<std::shared_ptr<engine::json::Array>>(images->v)) {
      const auto& size = *std::get<std::shared_ptr<engine::json::Array>>(i.v);
      whole |= std::get<double>(size[0].v) == OwnPictures::kPrintWidth &&
               std::get<double>(size[1].v) == OwnPictures::kPrintHeight;
    }
  EXPECT_TRUE(whole) << "the printed document holds the sheet at its own pixels";
  r.send(R"({"cmd":"quit"})");
  EXPECT_EQ(r.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
