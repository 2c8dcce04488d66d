// The tilly program's command line and start-up checks, as a person at a terminal meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/shared/asset_manifest.hpp"
#include "tests/e2e/tilly_process.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;

// Runs the real program as a child process with chosen arguments and environment, then checks its
// exit status and what it wrote. Each test waits for the process to end and then reads its output.
// The expected statuses are 0 for a finished run, 2 for a wrong command line and 1 when start-up
// fails. Messages are counted by their newlines, so a last line without one would not count.
size_t lines(const std::string& s) {
  return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}

TEST(CommandLine, HelpListsTheOptionsAndVersionNamesTheGame) {
  TillyProcess help({"--help"});
  EXPECT_EQ(help.wait(), 0);
  const std::string text = help.output();
  for (const char* option :
       {"--headless", "--automation", "--monkey", "--seed", "--lang", "--clock", "--os-version",
        "--save-dir", "--mail", "--save", "--open", "--screen", "--fullscreen", "--assets",
        "--quiet", "--verbose", "--version", "--help"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
  TillyProcess version({"--version"});
  EXPECT_EQ(version.wait(), 0);
  // `rfind` with position 0 matches only at the very start, so text before the name fails.
  EXPECT_EQ(version.output().rfind("Tilly ", 0), 0u);
}

TEST(CommandLine, AWrongOptionSaysSoInOneLineAndExitsWithTwo) {
  // An unknown option, a seed that is no number, a refused screen size, `--headless` on its own,
  // and an option lacking its value.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--seed", "abc"}, {"--screen", "9x9"}, {"--headless"}, {"--mail"}}) {
    TillyProcess tilly(args);
    EXPECT_EQ(tilly.wait(), 2) << args[0];
    const std::string err = tilly.errors();
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_EQ(err.rfind("tilly: ", 0), 0u) << err;
    EXPECT_TRUE(tilly.output().empty());
  }
}

// A copy of the assets with some files gone and one broken.
struct BrokenAssets {
  std::string dir;
  // Directories are made for real and files are only linked, which keeps the copy cheap. The
  // iterator yields a directory before its contents, so each link's parent already exists.
  BrokenAssets() {
    char pattern[] = "/tmp/tilly-assets-XXXXXX";
    dir = mkdtemp(pattern);
    for (const auto& e : fs::recursive_directory_iterator(TILLY_ASSET_DIR)) {
      fs::path to = fs::path(dir) / fs::relative(e.path(), TILLY_ASSET_DIR);
      if (e.is_directory())
        fs::create_directories(to);
      else
        fs::create_symlink(e.path(), to);
    }
  }
  // Removes the links themselves; the assets they point to stay.
  ~BrokenAssets() { fs::remove_all(dir); }
};

TEST(CommandLine, MissingOrBrokenAssetsAreNamedBeforeAnyWindowOpens) {
  BrokenAssets assets;
  fs::remove(assets.dir + "/hand.png");
  fs::remove(assets.dir + "/sounds/Audiologo.mp3");
  // The link has to go before the write: opening it for output would follow it and overwrite the
  // real picture.
  fs::remove(assets.dir + "/zandupiece.png");
  std::ofstream(assets.dir + "/zandupiece.png") << "not a picture";
  fs::remove(assets.dir + "/" + shippedFile("kids01.m4a"));
  // No display at all: the check comes first and is what the person is told.
  TillyProcess tilly({"--assets", assets.dir},
                     {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
  EXPECT_EQ(tilly.wait(), 1);
  const std::string err = tilly.errors();
  // One line for each of the three removed files and one for the broken picture.
  EXPECT_EQ(lines(err), 4u) << err;
  for (const char* name :
       {"hand.png is missing", "sounds/Audiologo.mp3 is missing",
        "zandupiece.png is not a PNG picture", "kids01.m4a (shipped as kids01.wav) is missing"})
    EXPECT_NE(err.find(name), std::string::npos) << name << " in\n" << err;
  // Headless runs check too.
  TillyProcess headless({"--assets", assets.dir, "--headless", "--automation"});
  EXPECT_EQ(headless.wait(), 1);
  EXPECT_EQ(lines(headless.errors()), 4u);
  // With the whole directory absent, one general message is expected instead of file names.
  TillyProcess nowhere({"--assets", assets.dir + "/none"});
  EXPECT_EQ(nowhere.wait(), 1);
  EXPECT_NE(nowhere.errors().find("cannot find the game's pictures and sounds"), std::string::npos);
}

TEST(CommandLine, WithoutADisplayTheWindowSaysSoAndExitsWithOne) {
  TillyProcess tilly({}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
  EXPECT_EQ(tilly.wait(), 1);
  const std::string err = tilly.errors();
  EXPECT_NE(err.find("no display for the window"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST(Monkey, RandomGesturesRunWithoutAFault) {
  TillyProcess tilly({"--headless", "--monkey", "150", "--seed", "3", "--quiet"});
  EXPECT_EQ(tilly.wait(120000), 0);
  // The count must match the argument, so a run that stops early with status 0 still fails.
  EXPECT_NE(tilly.output().find("150 gestures"), std::string::npos);
}

}  // namespace
}  // namespace tilly::testing
