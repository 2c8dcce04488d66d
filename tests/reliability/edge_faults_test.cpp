// Faults at the edges, tried as a tester who means harm would: screenshot paths that name
// something other than a picture file, a computer without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/tilly_process.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;

bool isFifo(const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }

TEST(EdgeFaults, AScreenshotReplacesOnlyAPictureFileAndNeverAPathCutShort) {
  TillyProcess tilly({"--headless", "--automation", "--seed", "1"});
  ASSERT_TRUE(tilly.started());
  const fs::path dir = fs::path(tilly.dir()) / "shots";
  fs::create_directories(dir / "folder.png");
  ASSERT_EQ(mkfifo((dir / "pipe.png").c_str(), 0644), 0);  // stands in for a device node
  std::ofstream(dir / "kept.txt") << "not to be touched";
  fs::create_symlink(dir / "kept.txt", dir / "link.png");
  struct Case {
    const char* name;
    std::string file;  // as JSON text
    const char* said;
  } cases[] = {
      {"a pipe", engine::json::str((dir / "pipe.png").string()), "is a pipe, not a regular file"},
      {"a folder", engine::json::str((dir / "folder.png").string()), "is a folder, not a regular file"},
      {"a link", engine::json::str((dir / "link.png").string()), "is a symbolic link, not a regular file"},
      {"a NUL", "\"" + (dir / "nul").string() + "\\u0000tail.png\"", "holds a NUL character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = tilly.command("{\"cmd\":\"screenshot\",\"file\":" + c.file + "}");
    ASSERT_TRUE(a.complete);
    EXPECT_FALSE(ok(a.reply));
    EXPECT_NE(text(a.reply, "error").find(c.said), std::string::npos) << text(a.reply, "error");
  }
  EXPECT_TRUE(isFifo(dir / "pipe.png"));
  EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
  std::ifstream kept(dir / "kept.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not to be touched");
  EXPECT_FALSE(fs::exists(dir / "nul")) << "the path was not cut at its NUL";
  // Nothing half-written was left beside them; a plain file is still replaced.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
  auto shot = tilly.command("{\"cmd\":\"screenshot\",\"file\":" + engine::json::str((dir / "kept.txt").string()) + "}");
  EXPECT_TRUE(ok(shot.reply)) << text(shot.reply, "error");
  tilly.command("{\"cmd\":\"quit\"}");
  EXPECT_EQ(tilly.wait(), 0);
}

// With no display, SDL would open its offscreen "window" and the game would play unseen
// until killed; asked for by name, that driver is the user's to have.
TEST(EdgeFaults, WithoutADisplayTheWindowedGameEndsAtOnceUnlessAnInvisibleDriverWasAskedFor) {
  {
    TillyProcess tilly({}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(tilly.wait(20000), 1);
    EXPECT_NE(tilly.errors().find("no display for the window"), std::string::npos) << tilly.errors();
  }
  TillyProcess asked({}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(asked.wait(3000), -1) << "still running after 3 s: " << asked.errors();
}

}  // namespace
}  // namespace tilly::testing
