// Saved pictures: real PNGs, never over an older one, and nothing left behind by a save
// that fails.
#include "engine/backend/sdl/picture_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>

#include "engine/backend/sdl/surfaces.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

using tilly::testing::TempFolder;

// A picture whose channels all vary, so swapped channels, shifted rows or lost alpha show up in a
// comparison. In a 64 x 40 picture, pixel (3, 2) is 3 * 255 / 64 = 11, 2 * 255 / 40 = 12, 3 ^ 2 =
// 1 and alpha 255, as x is odd.
Pixels gradient(int w, int h) {
  Pixels p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* px = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
      px[0] = static_cast<uint8_t>(x * 255 / w);
      px[1] = static_cast<uint8_t>(y * 255 / h);
      px[2] = static_cast<uint8_t>((x ^ y) & 0xFF);
      px[3] = static_cast<uint8_t>(x % 2 ? 255 : 128);
    }
  return p;
}

TEST(PictureFile, SavesTheExactPixelsAndNeverOverwrites) {
  TempFolder dir("tilly-pictures-test");
  const Pixels pixels = gradient(64, 40);
  const std::string folder = dir.path + "/Pictures/Tilly";  // made on the way
  SaveResult first = savePictureInto(pixels, folder, "Tilly 2024-05-01 14-03-09");
  ASSERT_TRUE(first.ok) << first.why;
  EXPECT_EQ(first.file, folder + "/Tilly 2024-05-01 14-03-09.png");
  auto back = readPicture(first.file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 64);
  EXPECT_EQ(back->height, 40);
  // Even columns have alpha 128, so this also proves that translucent colours come back unchanged.
  EXPECT_EQ(back->rgba, pixels.rgba);

  // The same name twice more, with a smaller picture: had either save written over the first file,
  // its width would now read 8 and not 64.
  SaveResult second = savePictureInto(gradient(8, 8), folder, "Tilly 2024-05-01 14-03-09");
  SaveResult third = savePictureInto(gradient(8, 8), folder, "Tilly 2024-05-01 14-03-09");
  ASSERT_TRUE(second.ok && third.ok);
  EXPECT_EQ(second.file, folder + "/Tilly 2024-05-01 14-03-09 (2).png");
  EXPECT_EQ(third.file, folder + "/Tilly 2024-05-01 14-03-09 (3).png");
  EXPECT_EQ(readPicture(first.file)->width, 64);  // the first is untouched
  // Only the pictures: no temporary file stays behind.
  EXPECT_EQ(dir.files(),
            (std::vector<std::string>{"Pictures", "Tilly", "Tilly 2024-05-01 14-03-09 (2).png",
                                      "Tilly 2024-05-01 14-03-09 (3).png",
                                      "Tilly 2024-05-01 14-03-09.png"}));
}

TEST(PictureFile, AFailedSaveSaysWhyAndLeavesNoFile) {
  TempFolder dir("tilly-pictures-test");
  // A folder that cannot be made: its parent is a file.
  std::ofstream(dir.path + "/file") << "x";
  SaveResult blocked = savePictureInto(gradient(4, 4), dir.path + "/file/Tilly", "Tilly");
  EXPECT_FALSE(blocked.ok);
  EXPECT_NE(blocked.why.find("cannot make the folder"), std::string::npos) << blocked.why;

  // A disk that fills up while the picture is written (a file size limit stands in for
  // it, and holds for root too).
  struct rlimit old;
  // The limit holds for the whole process, so the old one is kept and put back before anything
  // else may need to write.
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  small.rlim_cur = 512;
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that the save can report. It is ignored before the limit drops and
  // restored only after the limit is lifted.
  auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  // A 300 x 300 gradient needs far more than 512 bytes as a PNG, so the write is cut off partway.
  SaveResult full = savePictureInto(gradient(300, 300), dir.path + "/full", "Tilly");
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(full.ok);
  EXPECT_NE(full.why.find("cannot write the picture"), std::string::npos) << full.why;
  // The folder made for the picture stays, but no partial picture is in it.
  EXPECT_EQ(dir.files(), (std::vector<std::string>{"file", "full"}));

  // A picture without pixels is refused, although the folder itself exists.
  EXPECT_FALSE(savePictureInto(Pixels{}, dir.path, "Tilly").ok);
}

TEST(PictureFile, AScreenshotReplacesItsFile) {
  TempFolder dir("tilly-pictures-test");
  const std::string path = dir.path + "/shot.png";
  std::string why;
  ASSERT_TRUE(writePngFile(gradient(10, 10), path, &why)) << why;
  // Unlike a saved picture, a second write to the same path takes the place of the first. The
  // sizes differ so that the width tells which one is there.
  ASSERT_TRUE(writePngFile(gradient(20, 5), path, &why)) << why;
  EXPECT_EQ(readPicture(path)->width, 20);
  EXPECT_EQ(dir.files(), std::vector<std::string>{"shot.png"});
}

TEST(PictureFile, NamesCarryTheDateAndTime) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so month 0 must come out as 01. Single
  // digits are padded to two.
  t.tm_year = 2024 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 9;
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 3;
  EXPECT_EQ(pictureStem("Tilly", t), "Tilly 2024-01-09 07-05-03");
}

TEST(PictureFile, ThePicturesFolderComesFromUserDirs) {
  // A leading $HOME becomes the home folder, escaped quotes are unescaped and a slash at the end
  // is dropped. A relative, unquoted, commented out or absent entry falls back to Pictures in the
  // home folder.
  const std::pair<const char*, const char*> cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/k/Bilder"},
      {"# comment\nXDG_MUSIC_DIR=\"$HOME/Music\"\n  XDG_PICTURES_DIR=\"/data/pics/\"  \n",
       "/data/pics"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/k/My \"Pics\""},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/k"},
      {"XDG_PICTURES_DIR=\"relative/pics\"\n", "/home/k/Pictures"},
      {"XDG_PICTURES_DIR=$HOME/unquoted\n", "/home/k/Pictures"},
      {"#XDG_PICTURES_DIR=\"/nope\"\n", "/home/k/Pictures"},
      {"", "/home/k/Pictures"},
  };
  for (const auto& [text, folder] : cases)
    EXPECT_EQ(picturesFolderFrom(text, "/home/k"), folder) << text;
}

}  // namespace
}  // namespace engine
