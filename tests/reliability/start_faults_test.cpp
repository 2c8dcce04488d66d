// Faults a person meets when starting the tilly program: a value out of range, broken
// pictures and sounds, a computer without a sound device.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/e2e/tilly_process.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;

size_t lines(const std::string& s) {
  return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}
size_t ours(const std::string& s) {
  size_t n = s.rfind("tilly: ", 0) == 0 ? 1 : 0;
  for (size_t at = s.find("\ntilly: "); at != std::string::npos; at = s.find("\ntilly: ", at + 1))
    ++n;
  return n;
}
bool printable(const std::string& s) {
  for (unsigned char c : s)
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
  return true;
}

TEST(StartFaults, AValueOutOfRangeIsNamedInOneCleanLineAndExitsWithTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--headless", "--monkey", "0"}, "--monkey wants a count from 1 to 10000000, not '0'"},
      {{"--headless", "--monkey", "10000001"}, "--monkey wants a count from 1 to 10000000"},
      {{"--seed", "18446744073709551616"},
       "--seed wants a whole number from 0 to 18446744073709551615"},
      {{"--seed", "-1"}, "--seed wants a whole number"},
      {{"--clock", "24:00"}, "--clock wants a time from 00:00 to 23:59, not '24:00'"},
      {{"--clock", "12:60"}, "--clock wants a time from 00:00 to 23:59"},
      {{"--screen", "64x16385"}, "--screen wants WIDTHxHEIGHT, each from 64 to 16384"},
      {{"--screen", "63x640"}, "--screen wants WIDTHxHEIGHT"},
      {{"--os-version", std::string(257, 'x')},
       "--os-version wants a line of text up to 256 characters"},
      // What a terminal would take as a command does not reach it.
      {{"--lang", "de\x1b]0;pwned\x07"},
       "--lang wants a language code such as de or pt-BR, not 'de?]0;pwned?'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    TillyProcess tilly(c.args);
    EXPECT_EQ(tilly.wait(), 2);
    const std::string err = tilly.errors();
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_EQ(err.rfind("tilly: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_TRUE(printable(err)) << err;
    EXPECT_TRUE(tilly.output().empty());
  }
}

// A copy of the assets (links to the real files) that a test may break.
struct AssetCopy {
  std::string dir;
  AssetCopy() {
    char pattern[] = "/tmp/tilly-faults-XXXXXX";
    dir = mkdtemp(pattern);
    for (const auto& e : fs::recursive_directory_iterator(TILLY_ASSET_DIR)) {
      fs::path to = fs::path(dir) / fs::relative(e.path(), TILLY_ASSET_DIR);
      if (e.is_directory())
        fs::create_directories(to);
      else
        fs::create_symlink(e.path(), to);
    }
  }
  ~AssetCopy() { fs::remove_all(dir); }
  // Replaces a file with the first `keep` bytes of itself, or with `text`.
  void cut(const std::string& name, size_t keep) {
    std::ifstream in(fs::path(TILLY_ASSET_DIR) / name, std::ios::binary);
    std::string bytes(keep, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(keep));
    put(name, bytes);
  }
  void put(const std::string& name, const std::string& text) {
    fs::remove(fs::path(dir) / name);
    std::ofstream(fs::path(dir) / name, std::ios::binary) << text;
  }
};

TEST(StartFaults, ACutOrEmptyPictureOrSoundIsNamedAndNothingStarts) {
  struct Case {
    const char* name;
    std::function<void(AssetCopy&)> breakIt;
    const char* said;
  } cases[] = {
      {"a picture cut short", [](AssetCopy& a) { a.cut("closebutton.png", 200); },
       "closebutton.png is cut short"},
      {"a high-resolution twin cut short", [](AssetCopy& a) { a.cut("closebutton@2x.png", 2000); },
       "closebutton@2x.png is cut short"},
      {"a photo cut short", [](AssetCopy& a) { a.cut("chooselevelbg_sky2.jpg", 3000); },
       "chooselevelbg_sky2.jpg is cut short"},
      {"an empty picture", [](AssetCopy& a) { a.put("chooselevelbg_sky1.jpg", ""); },
       "chooselevelbg_sky1.jpg is empty"},
      {"a sound that is not one", [](AssetCopy& a) { a.put("clicksound.wav", "RIFF....WAVEjunk"); },
       "clicksound.wav is not a sound we can play"},
      {"an empty music file", [](AssetCopy& a) { a.put("sounds/Ingame.mp3", ""); },
       "sounds/Ingame.mp3 is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AssetCopy assets;
    c.breakIt(assets);
    for (bool headless : {false, true}) {
      std::vector<std::string> args = {"--assets", assets.dir};
      if (headless) args.insert(args.end(), {"--headless", "--monkey", "10"});
      // No display: if the check let it through, the window would fail with another line.
      TillyProcess tilly(args, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
      EXPECT_EQ(tilly.wait(), 1);
      // One line of ours (the picture decoder may add its own before it).
      const std::string err = tilly.errors();
      EXPECT_EQ(ours(err), 1u) << err;
      EXPECT_NE(err.find(c.said), std::string::npos) << err;
      EXPECT_NE(err.find(assets.dir), std::string::npos)
          << "the line names the file's path: " << err;
      EXPECT_TRUE(tilly.output().empty()) << "no monkey ran";
    }
  }
}

TEST(StartFaults, WithoutASoundDeviceTheWindowedGamePlaysOnSilentlyAndSaysSoOnce) {
  TillyProcess tilly({"--seed", "3"}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=no-such-device"});
  ASSERT_TRUE(tilly.started());
  // Until the game has said it (or a minute has gone); then its logo and menu run on.
  std::string err;
  for (int i = 0; i < 600 && err.find("without sound") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    err = tilly.errors();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(tilly.pid(), SIGTERM);  // a window closed by the system: the game ends as asked
  EXPECT_EQ(tilly.wait(), 0);
  err = tilly.errors();
  size_t said = 0;
  for (size_t at = err.find("the game plays on without sound"); at != std::string::npos;
       at = err.find("the game plays on without sound", at + 1))
    ++said;
  EXPECT_EQ(said, 1u) << err;
  EXPECT_EQ(err.find("cannot play"), std::string::npos)
      << "each sound is not complained of again: " << err;
}

}  // namespace
}  // namespace tilly::testing
