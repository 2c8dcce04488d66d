// Faults at the edges, tried as a tester who means harm would: screenshot paths that name
// something other than a picture file, a computer without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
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
      {"a folder", engine::json::str((dir / "folder.png").string()),
       "is a folder, not a regular file"},
      {"a link", engine::json::str((dir / "link.png").string()),
       "is a symbolic link, not a regular file"},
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
  auto shot = tilly.command(
      "{\"cmd\":\"screenshot\",\"file\":" + engine::json::str((dir / "kept.txt").string()) + "}");
  EXPECT_TRUE(ok(shot.reply)) << text(shot.reply, "error");
  tilly.command("{\"cmd\":\"quit\"}");
  EXPECT_EQ(tilly.wait(), 0);
}

TEST(EdgeFaults, ARepliesEchoOfAHugeCommandOrPathIsCut) {
  TillyProcess tilly({"--headless", "--automation", "--seed", "1"});
  ASSERT_TRUE(tilly.started());
  const std::string huge(4 << 20, 'x');
  struct Case {
    std::string line;
    const char* said;
  } cases[] = {
      {"{\"cmd\":\"" + huge + "\"}", "unknown command \"xxxx"},
      {"{\"cmd\":\"\u00e9" + huge + "\"}",
       "(4194306 bytes)"},  // cut between letters, not inside one
      {"{\"cmd\":\"screenshot\",\"file\":\"/tmp/" + huge + "\"}", "longer than a path may be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    tilly.send(c.line);
    auto reply = tilly.line();
    ASSERT_TRUE(reply);
    EXPECT_LT(reply->size(), 300u) << reply->substr(0, 300);
    auto v = engine::json::parse(*reply);
    ASSERT_TRUE(v) << "still one whole JSON line: " << reply->substr(0, 300);
    EXPECT_NE(text(*v, "error").find(c.said), std::string::npos) << text(*v, "error");
  }
  EXPECT_TRUE(ok(tilly.command("{\"cmd\":\"quit\"}").reply));
  EXPECT_EQ(tilly.wait(), 0);
}

// A disk that is full under standard output: what was asked for did not happen.
TEST(EdgeFaults, StandardOutputOnAFullDiskIsAFailureThatSaysSo) {
  char pattern[] = "/tmp/tilly-full-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::ofstream(dir + "/script") << "{\"cmd\":\"state\"}\n{\"cmd\":\"quit\"}\n";
  const char* runs[] = {"--help", "--version", "--headless --automation --quiet",
                        "--headless --monkey 20 --seed 1 --quiet"};
  for (const char* args : runs) {
    SCOPED_TRACE(args);
    const std::string command = std::string("'") + TILLY_BINARY + "' " + args + " <'" + dir +
                                "/script' >/dev/full 2>'" + dir + "/errors'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(dir + "/errors");
    const std::string errors(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(errors.find("tilly: cannot write to standard output: No space left on device"),
              std::string::npos)
        << errors;
  }
  fs::remove_all(dir);
}

// With no display, SDL would open its offscreen "window" and the game would play unseen
// until killed; asked for by name, that driver is the user's to have.
TEST(EdgeFaults, WithoutADisplayTheWindowedGameEndsAtOnceUnlessAnInvisibleDriverWasAskedFor) {
  {
    TillyProcess tilly({}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(tilly.wait(20000), 1);
    EXPECT_NE(tilly.errors().find("no display for the window"), std::string::npos)
        << tilly.errors();
  }
  TillyProcess asked(
      {}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(asked.wait(3000), -1) << "still running after 3 s: " << asked.errors();
}

}  // namespace
}  // namespace tilly::testing
