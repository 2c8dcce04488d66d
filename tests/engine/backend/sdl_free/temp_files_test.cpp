// The temporary files of saves and settings: whose a name says it is, and the sweep of
// those that a game no longer running left behind.
#include "engine/backend/sdl_free/temp_files.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(TempFiles, OnlyOurOwnNamesHaveAnOwner) {
  struct Case {
    const char* name;
    pid_t owner;
  };
  const Case cases[] = {
      {".tilly-123-4.tmp", 123},
      {".tilly-1-0.tmp", 1},
      {".tilly--1.tmp", 0},  // no pid before the dash
      {".tilly-123-.tmp", 0},
      {".tilly--.tmp", 0},
      {".tilly-.tmp", 0},
      {".tilly-123.tmp", 0},
      {".tilly-1234567890-1.tmp", 0},  // longer than any pid
      {".tilly-12a-1.tmp", 0},
      {".tilly-12-3-4.tmp", 0},
      {".tilly- 12-3.tmp", 0},
      {"tilly-12-3.tmp", 0},
      {".tilly-12-3.tmpx", 0},
      {"Tilly 2027-01-01 19-43-01.png", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(tempFileOwner(c.name), c.owner) << c.name;
}

TEST(TempFiles, TheSweepTakesOnlyWhatAGoneGameLeft) {
  tilly::testing::TempFolder folder("tilly-temp-files");
  // A pid that was a game and is one no longer.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string stale = ".tilly-" + std::to_string(gone) + "-0.tmp";
  const std::string mine = ".tilly-" + std::to_string(getpid()) + "-0.tmp";
  for (const std::string& name : {stale, mine, std::string(".tilly--1.tmp"),
                                  std::string(".tilly-1-0.tmp"), std::string("drawing.png")})
    std::ofstream(folder.at(name)) << "x";
  removeStaleTempFiles(folder.path);
  EXPECT_FALSE(fs::exists(folder.at(stale)));
  for (const char* kept : {".tilly--1.tmp", ".tilly-1-0.tmp", "drawing.png"})
    EXPECT_TRUE(fs::exists(folder.at(kept))) << kept;
  EXPECT_TRUE(fs::exists(folder.at(mine)));
}

}  // namespace
}  // namespace engine
