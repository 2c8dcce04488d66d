// The copies of saved drawings a game keeps itself: each kept whole under a name of its
// own, found again as a saved picture, and only the newest few kept.
#include "engine/backend/sdl_free/kept_pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tilly::testing::TempFolder;

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(KeptDrawings, ASecondCopyOfTheSameSecondGetsANameOfItsOwn) {
  TempFolder dir("tilly-kept");
  const std::string folder = dir.at("drawings");  // made when missing
  const std::vector<uint8_t> first{1, 2, 3}, second{4, 5};
  const auto a = keepDrawingCopy(folder, "Tilly", "Tilly 2027-01-02 09-30-00", first, 5);
  const auto b = keepDrawingCopy(folder, "Tilly", "Tilly 2027-01-02 09-30-00", second, 5);
  EXPECT_EQ(a.file, folder + "/Tilly 2027-01-02 09-30-00.png");
  EXPECT_EQ(b.file, folder + "/Tilly 2027-01-02 09-30-00 (2).png");
  EXPECT_TRUE(a.dropped.empty() && b.dropped.empty());
  EXPECT_EQ(dir.bytesOf("drawings/Tilly 2027-01-02 09-30-00.png"), "\1\2\3");
  EXPECT_EQ(dir.bytesOf("drawings/Tilly 2027-01-02 09-30-00 (2).png"), "\4\5");
  auto saved = savedPicturesIn(folder, "Tilly");
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<std::string>{b.file, a.file})) << "no temporary file is left";
}

TEST(KeptDrawings, OnlyTheNewestStayAndTheOthersFilesAreLeftAlone) {
  TempFolder dir("tilly-kept");
  const std::string folder = dir.at("drawings");
  fs::create_directories(folder);
  dir.put("drawings/notes.txt", "a file not of ours");
  // Three older copies, written an hour apart: the oldest has the name that sorts last.
  const auto now = fs::file_time_type::clock::now();
  const char* older[] = {"Tilly 2027-01-02 09-00-00", "Tilly 2027-01-02 08-00-00",
                         "Tilly 2027-01-01 23-00-00"};
  for (int i = 0; i < 3; ++i) {
    const std::string file = dir.put(std::string("drawings/") + older[i] + ".png", "x");
    fs::last_write_time(file, now - std::chrono::hours(3 - i));
  }
  const auto kept = keepDrawingCopy(folder, "Tilly", "Tilly 2027-01-02 10-00-00", {9}, 2);
  EXPECT_EQ(kept.file, folder + "/Tilly 2027-01-02 10-00-00.png");
  std::vector<std::string> dropped = kept.dropped;
  std::sort(dropped.begin(), dropped.end());
  // The one written last of the older three stays, with the new one.
  EXPECT_EQ(dropped, (std::vector<std::string>{folder + "/Tilly 2027-01-02 08-00-00.png",
                                               folder + "/Tilly 2027-01-02 09-00-00.png"}));
  EXPECT_EQ(namesIn(folder),
            (std::vector<std::string>{"Tilly 2027-01-01 23-00-00.png",
                                      "Tilly 2027-01-02 10-00-00.png", "notes.txt"}));
}

TEST(KeptDrawings, AnEmptyPictureIsNotKept) {
  TempFolder dir("tilly-kept");
  const auto kept = keepDrawingCopy(dir.path, "Tilly", "Tilly 2027-01-02 10-00-00", {}, 2);
  EXPECT_EQ(kept.file, "");
  EXPECT_TRUE(namesIn(dir.path).empty());
}

}  // namespace
}  // namespace engine
