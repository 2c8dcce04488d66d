// The desktop platform: helpers started with argument vectors (stand-ins on PATH record
// exactly what they were given), failure reported, pictures saved where the user keeps them.
#include "engine/backend/sdl/desktop_platform.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/backend/sdl/picture_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using tilly::testing::ScopedEnvironment;
using tilly::testing::TempFolder;

// A folder of stand-in programs put first on PATH for the life of the fixture.
class FakeHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tilly-helpers-XXXXXX";
    dir_ = mkdtemp(pattern);
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  // A helper that writes its arguments, each ended by a NUL, into <name>.args, then exits.
  void helper(const std::string& name, int status, int sleepMs = 0) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n"
                        << "for a in \"$@\"; do printf '%s\\000' \"$a\"; done > '" << dir_ << "/"
                        << name << ".args'\n"
                        << (sleepMs ? "sleep " + std::to_string(sleepMs / 1000.0) + "\n" : "")
                        << "exit " << status << "\n";
    chmod(path.c_str(), 0755);
  }
  // The arguments a helper was given, waiting a moment for a helper still running.
  std::vector<std::string> args(const std::string& name) {
    std::string file = dir_ + "/" + name + ".args";
    for (int i = 0; i < 300 && !fs::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string arg; std::getline(in, arg, '\0');) out.push_back(arg);
    return out;
  }
  std::string dir_, oldPath_;
};

TEST_F(FakeHelpers, AnAddressGoesToTheOpenerAsOneArgument) {
  helper("xdg-open", 0);
  DesktopPlatform p({});
  const std::string address = "https://example.org/a b?x=1&y=$(touch /tmp/pwned);z";
  EXPECT_TRUE(p.openUrl(address));
  EXPECT_EQ(args("xdg-open"), std::vector<std::string>{address});
  EXPECT_FALSE(fs::exists("/tmp/pwned"));
}

TEST_F(FakeHelpers, TheMailGoesToTheComposerAsSeparateArguments) {
  helper("xdg-email", 0);
  DesktopPlatform p({});
  MailDraft draft{"friend@example.org", "Look: \"Tilly\"", "Line one\nLine two; `rm -rf ~`",
                  "/tmp/Icon 512.png", "image"};
  EXPECT_TRUE(p.composeMail(draft));
  EXPECT_EQ(args("xdg-email"),
            (std::vector<std::string>{"--utf8", "--subject", "Look: \"Tilly\"", "--body",
                                      "Line one\nLine two; `rm -rf ~`", "--attach",
                                      "/tmp/Icon 512.png", "friend@example.org"}));
}

TEST_F(FakeHelpers, AMailWithoutRecipientOrAttachmentLeavesThemOut) {
  helper("xdg-email", 0);
  DesktopPlatform p({});
  EXPECT_TRUE(p.composeMail({"", "Hi", "Body", "", ""}));
  EXPECT_EQ(args("xdg-email"),
            (std::vector<std::string>{"--utf8", "--subject", "Hi", "--body", "Body"}));
}

TEST_F(FakeHelpers, FailuresAreReported) {
  DesktopPlatform p({});
  // Neither helper exists in an empty PATH.
  setenv("PATH", dir_.c_str(), 1);
  EXPECT_FALSE(p.openUrl("https://example.org"));
  EXPECT_FALSE(p.composeMail({"a@b.c", "s", "b", "", ""}));
  setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
  // A composer that gives up at once (no mail client) is a failure; one still open is not.
  helper("xdg-email", 3);
  EXPECT_FALSE(p.composeMail({"a@b.c", "s", "b", "", ""}));
  helper("xdg-email", 7, 2000);  // fails, but only after the game has moved on
  EXPECT_TRUE(p.composeMail({"a@b.c", "s", "b", "", ""}));
  // What a helper would read as an option is not handed to it.
  helper("xdg-open", 0);
  EXPECT_FALSE(p.openUrl("--help"));
  EXPECT_FALSE(p.composeMail({"--attach=/etc/passwd", "s", "b", "", ""}));
  // Nor one it would read only up to a NUL.
  using namespace std::string_literals;
  EXPECT_FALSE(p.openUrl("https://example.org/\0--help"s));
  EXPECT_FALSE(p.composeMail({"a@b.c", "s\0x"s, "b", "", ""}));
  // The options that switch a service off for trying the failure paths.
  DesktopPlatformOptions off;
  off.openOk = off.mailOk = off.saveOk = false;
  DesktopPlatform refusing(off);
  EXPECT_FALSE(refusing.openUrl("https://example.org"));
  EXPECT_FALSE(refusing.composeMail({"a@b.c", "s", "b", "", ""}));
  EXPECT_FALSE(refusing.savePicture(Pixels{1, 1, {0, 0, 0, 255}}).ok);
}

TEST(DesktopPlatform, PicturesGoToTheXdgPicturesFolderInTheGamesSubfolder) {
  TempFolder folder("tilly-home");
  const std::string& home = folder.path;
  fs::create_directories(home + "/.config");
  std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  SaveResult r;
  {
    ScopedEnvironment environment;
    environment.set("HOME", home);
    environment.unset("XDG_CONFIG_HOME");
    DesktopPlatform p({});
    EXPECT_EQ(p.saveFolder(), home + "/Bilder/Tilly");
    r = p.savePicture(Pixels{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
  }
  ASSERT_TRUE(r.ok) << r.why;
  EXPECT_EQ(fs::path(r.file).parent_path(), home + "/Bilder/Tilly");
  EXPECT_EQ(fs::path(r.file).filename().string().rfind("Tilly 20", 0), 0u) << r.file;
  EXPECT_TRUE(fs::exists(r.file));

  DesktopPlatformOptions chosen;
  chosen.saveDir = "/somewhere/else";
  EXPECT_EQ(DesktopPlatform(chosen).saveFolder(), "/somewhere/else");
}

// A relative HOME or XDG_CONFIG_HOME would put pictures wherever the game was started from.
TEST(DesktopPlatform, RelativeFoldersInTheEnvironmentAreIgnored) {
  TempFolder folder("tilly-home");
  const std::string& home = folder.path;
  fs::create_directories(home + "/.config");
  fs::create_directories(home + "/cfg");
  std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  std::ofstream(home + "/cfg/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/elsewhere\"\n";
  ScopedEnvironment environment;
  const fs::path oldCwd = fs::current_path();
  fs::current_path(home);  // where "cfg" and "." name real folders
  struct Case {
    std::string homeVar, configVar, folder;
  } cases[] = {
      {home, "cfg", home + "/Bilder/Tilly"},
      {home, home + "/cfg", "/elsewhere/Tilly"},
      {".", "", ""},  // the account's own home, whatever it is: not "./..."
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.homeVar + " " + c.configVar);
    environment.set("HOME", c.homeVar);
    environment.set("XDG_CONFIG_HOME", c.configVar);
    const std::string folder = DesktopPlatform({}).saveFolder();
    if (!c.folder.empty()) {
      EXPECT_EQ(folder, c.folder);
    }
    EXPECT_EQ(folder.rfind('/', 0), 0u) << folder;
  }
  fs::current_path(oldCwd);
}

TEST(DesktopPlatform, DeviceFactsComeFromTheSystemUnlessFixed) {
  DesktopPlatform p({});
  EXPECT_FALSE(p.osVersion().empty());
  EXPECT_NE(p.osVersion().find("Linux"), std::string::npos) << p.osVersion();
  DesktopPlatformOptions fixed;
  fixed.language = "ja";
  fixed.clock = LocalTime{7, 30};
  fixed.osVersion = "iPhone OS 6";
  DesktopPlatform f(fixed);
  EXPECT_EQ(f.language(), "ja");
  EXPECT_EQ(f.localTime().hour, 7);
  EXPECT_EQ(f.localTime().minute, 30);
  EXPECT_EQ(f.osVersion(), "iPhone OS 6");
}

TEST(DesktopPlatform, OsReleaseGivesItsPrettyName) {
  const std::pair<const char*, const char*> cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
      {"PRETTY_NAME=Arch\n", "Arch"},
      {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Say \"hi\""},
      {"NAME=x\n", ""},
  };
  for (const auto& [text, name] : cases) EXPECT_EQ(prettyNameFrom(text), name);
}

}  // namespace
}  // namespace engine
