// The desktop's settings file: where it lives, what a missing, empty, damaged or odd file
// reads as, and writes that replace it whole or fail plainly (never half a file, never a
// crash, no temporary file left behind).
#include "engine/backend/sdl/settings_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A scratch directory for one test, removed with whatever it holds when the scope ends. The
// constructor leaves the tilly folder inside it uncreated, so a test can begin with no folder at
// all.
struct Folder {
  Folder() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and not
    // a literal.
    std::string pattern = (fs::temp_directory_path() / "tilly-settings-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    // Owner rights come back before the removal: a test may have left the folder read-only, and
    // its entries could then not be deleted. The error_code overloads keep the destructor from
    // throwing when tilly does not exist.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path + "/tilly", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  std::string file() const { return path + "/tilly/settings"; }
  // The stream is a temporary, closed at the end of its statement, so the text is in the file
  // before the caller goes on. Binary mode keeps the bytes as given.
  void put(const std::string& text) const {
    fs::create_directories(path + "/tilly");
    std::ofstream(file(), std::ios::binary) << text;
  }
  // Everything in the settings folder but the file itself.
  size_t strays() const {
    size_t n = 0;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty range, so the count is
    // then 0.
    for (const auto& entry : fs::directory_iterator(path + "/tilly", ec))
      if (entry.path().filename() != "settings") ++n;
    return n;
  }
  std::string path;
};

TEST(SettingsFile, LivesInTheXdgConfigFolderAndIgnoresARelativeOne) {
  EXPECT_EQ(settingsPathFor("tilly", "/x/conf", "/home/a"), "/x/conf/tilly/settings");
  EXPECT_EQ(settingsPathFor("tilly", nullptr, "/home/a"), "/home/a/.config/tilly/settings");
  EXPECT_EQ(settingsPathFor("tilly", "", "/home/a"), "/home/a/.config/tilly/settings");
  // "conf" is not an absolute path, so it counts like an unset or empty value and the home folder
  // decides.
  EXPECT_EQ(settingsPathFor("tilly", "conf", "/home/a"), "/home/a/.config/tilly/settings");
}

TEST(SettingsFile, WhatIsThereReadsAsItsTextOrAsNothing) {
  struct Case {
    const char* name;
    std::function<void(const Folder&)> make;
    std::string read;
  };
  const Case cases[] = {
      {"missing", [](const Folder&) {}, ""},
      {"empty", [](const Folder& f) { f.put(""); }, ""},
      {"a setting", [](const Folder& f) { f.put("sound=off\n"); }, "sound=off\n"},
      {"damaged bytes are handed on as they are (the game ignores what it does not know)",
       [](const Folder& f) { f.put(std::string("so\0und=\xff", 9)); },
       std::string("so\0und=\xff", 9)},
      {"too big to be ours", [](const Folder& f) { f.put(std::string(5000, 'x')); }, ""},
      {"a folder in its place", [](const Folder& f) { fs::create_directories(f.file()); }, ""},
      {"unreadable",
       [](const Folder& f) {
         // The text goes in first, because a file without any rights could not be opened for
         // writing afterwards.
         f.put("sound=off\n");
         fs::permissions(f.file(), fs::perms::none);
       },
       ::geteuid() == 0 ? "sound=off\n" : ""},  // root reads anything
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so nothing one case made or locked reaches the next.
    Folder f;
    c.make(f);
    EXPECT_EQ(readSettingsFile(f.file()), c.read);
  }
}

TEST(SettingsFile, AWriteReplacesTheFileWholeOrFailsPlainly) {
  {
    SCOPED_TRACE("no folder yet, then a second write over the first");
    Folder f;
    std::string why;
    ASSERT_TRUE(writeSettingsFile(f.file(), "sound=off\n", &why)) << why;
    // The second text is one byte shorter than the first, so a write over the old bytes without
    // truncation would leave a stray newline for the read below to catch.
    ASSERT_TRUE(writeSettingsFile(f.file(), "sound=on\n", &why)) << why;
    EXPECT_EQ(readSettingsFile(f.file()), "sound=on\n");
    EXPECT_EQ(f.strays(), 0u);
  }
  {
    SCOPED_TRACE("a read-only file in a folder we may write: replaced like any other");
    Folder f;
    f.put("sound=on\n");
    // Putting a new file under an existing name needs write permission on the folder, not on the
    // old file. Opening the old file for writing would be refused here, except to root.
    fs::permissions(f.file(), fs::perms::owner_read);
    std::string why;
    EXPECT_TRUE(writeSettingsFile(f.file(), "sound=off\n", &why)) << why;
    EXPECT_EQ(readSettingsFile(f.file()), "sound=off\n");
  }
  // Root passes permission checks, so the refusal can be tested only as another user.
  if (::geteuid() != 0) {
    SCOPED_TRACE("a read-only folder: refused with a reason, the old file as it was");
    Folder f;
    f.put("sound=on\n");
    // Read and execute stay, so the old file can still be opened and the folder listed by the
    // checks below; without write, no entry can be added or replaced.
    fs::permissions(f.path + "/tilly", fs::perms::owner_read | fs::perms::owner_exec);
    std::string why;
    EXPECT_FALSE(writeSettingsFile(f.file(), "sound=off\n", &why));
    EXPECT_NE(why.find(f.file()), std::string::npos) << why;
    EXPECT_EQ(readSettingsFile(f.file()), "sound=on\n");
    EXPECT_EQ(f.strays(), 0u);
  }
  {
    SCOPED_TRACE("a read-only file system (refused even to root)");
    std::string why;
    EXPECT_FALSE(writeSettingsFile("/proc/self/tilly/settings", "sound=off\n", &why));
    EXPECT_FALSE(why.empty());
  }
  {
    SCOPED_TRACE("a file where the folder should be");
    Folder f;
    std::ofstream(f.path + "/tilly") << "not a folder";
    std::string why;
    EXPECT_FALSE(writeSettingsFile(f.file(), "sound=off\n", &why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace engine
