// The desktop's settings file: where it lives, what a missing, empty, damaged or odd file
// reads as, and writes that replace it whole or fail plainly (never half a file, never a
// crash, no temporary file left behind).
#include "engine/backend/sdl_free/settings_file.hpp"

#include "engine/backend/sdl_free/temp_files.hpp"
#include "engine/core/settings_text.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each case a folder of its own, so that settings files can be damaged, locked or linked
// without touching the user's. The tests below set up a state in it, call readSettingsFile or
// writeSettingsFile, and then look at the text, at the reason given and, through strays(), at what
// else lies beside the file. Faults that would spoil the test process are brought about in a
// forked child by inChild() and unprivileged(), whose verdict comes back as an exit status.
struct Folder {
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "tilly-settings-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    // Some cases take permissions away, and without them the owner could not empty the folder.
    // Errors go to `ec`, since "tilly" may not exist and a destructor must not throw.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path + "/tilly", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  std::string file() const { return path + "/tilly/settings"; }
  void put(const std::string& text) const {
    fs::create_directories(path + "/tilly");
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // when put() returns.
    std::ofstream(file(), std::ios::binary) << text;
  }
  // Everything in the settings folder but the file itself.
  size_t strays() const {
    size_t n = 0;
    std::error_code ec;
    // A missing folder sets `ec` and yields no entries, which counts as 0.
    for (const auto& entry : fs::directory_iterator(path + "/tilly", ec))
      if (entry.path().filename() != "settings") ++n;
    return n;
  }
  std::string path;
};

// Runs `check` in a child process and fails when any of its expectations failed there:
// for faults (a resource limit, another user) that must not touch the test itself.
void inChild(const std::function<void()>& check) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Failures noted in the child stay in its copy of the test's state, so only the exit status
    // tells the parent. _exit skips the destructors, which would otherwise delete the Folder the
    // parent still uses.
    check();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
}

// Runs `check` as a user whom permissions bind. Root may write into any folder, and CI runs
// as root: there the check runs in a child that has become "nobody", owning `f`'s folders.
void unprivileged(const Folder& f, const std::function<void()>& check) {
  if (::geteuid() != 0) return check();
  constexpr uid_t kNobody = 65534;
  // Changing the owner leaves the mode as it is, so a folder without write permission binds its
  // new owner too. The settings file must already exist, or the third call fails the test.
  ASSERT_EQ(::chown(f.path.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown((f.path + "/tilly").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(f.file().c_str(), kNobody, kNobody), 0);
  inChild([&] {
    // The group goes first: once the user is no longer root, it may not change its group. Exit
    // status 2 makes inChild() report a failure.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    check();
  });
}

TEST(SettingsFile, LivesInTheXdgConfigFolderAndIgnoresARelativeOne) {
  EXPECT_EQ(settingsPathFor("tilly", "/x/conf", "/home/a"), "/x/conf/tilly/settings");
  EXPECT_EQ(settingsPathFor("tilly", nullptr, "/home/a"), "/home/a/.config/tilly/settings");
  EXPECT_EQ(settingsPathFor("tilly", "", "/home/a"), "/home/a/.config/tilly/settings");
  EXPECT_EQ(settingsPathFor("tilly", "conf", "/home/a"), "/home/a/.config/tilly/settings");
}

TEST(SettingsFile, WhatIsThereReadsAsItsTextOrAsNothing) {
  struct Case {
    const char* name;
    std::function<void(const Folder&)> make;
    std::string read;
  };
  // The explicit length 9 in the damaged case keeps the NUL in the middle, where a plain C string
  // would end after "so"; it takes in the literal's closing NUL as well.
  const Case cases[] = {
      {"missing", [](const Folder&) {}, ""},
      {"empty", [](const Folder& f) { f.put(""); }, ""},
      {"a setting", [](const Folder& f) { f.put("sound=off\n"); }, "sound=off\n"},
      {"damaged bytes are handed on as they are (the game ignores what it does not know)",
       [](const Folder& f) { f.put(std::string("so\0und=\xff", 9)); },
       std::string("so\0und=\xff", 9)},
      {"too big to be ours", [](const Folder& f) { f.put(std::string(5000, 'x')); }, ""},
      {"a link to another file",
       [](const Folder& f) {
         // Writing and removing the file leaves the "tilly" folder in place with the name free for
         // the link.
         f.put("");
         fs::remove(f.file());
         std::ofstream(f.path + "/elsewhere") << "sound=off\n";
         fs::create_symlink(f.path + "/elsewhere", f.file());
       },
       ""},
      {"a folder in its place", [](const Folder& f) { fs::create_directories(f.file()); }, ""},
      {"unreadable",
       [](const Folder& f) {
         f.put("sound=off\n");
         fs::permissions(f.file(), fs::perms::none);
       },
       ::geteuid() == 0 ? "sound=off\n" : ""},  // root reads anything
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder f;
    c.make(f);
    EXPECT_EQ(readSettingsFile(f.file()), c.read);
  }
}

TEST(SettingsFile, AWriteReplacesTheFileWholeOrFailsPlainly) {
  {
    SCOPED_TRACE("no folder yet, then a second write over the first");
    Folder f;
    // Assigned inside the assertions so that a failing one can still print the reason.
    Result<> written;
    ASSERT_TRUE((written = writeSettingsFile(f.file(), "sound=off\n"))) << written.why();
    ASSERT_TRUE((written = writeSettingsFile(f.file(), "sound=on\n"))) << written.why();
    EXPECT_EQ(readSettingsFile(f.file()), "sound=on\n");
    EXPECT_EQ(f.strays(), 0u);
  }
  {
    SCOPED_TRACE("a read-only file in a folder we may write: replaced like any other");
    Folder f;
    f.put("sound=on\n");
    // Putting a new file in an old one's place needs write permission on the folder, not on the
    // old file; opening this one for writing would be refused to anyone but root.
    fs::permissions(f.file(), fs::perms::owner_read);
    Result<> written;
    EXPECT_TRUE((written = writeSettingsFile(f.file(), "sound=off\n"))) << written.why();
    EXPECT_EQ(readSettingsFile(f.file()), "sound=off\n");
  }
  {
    SCOPED_TRACE("a read-only folder: refused with a reason, the old file as it was");
    Folder f;
    f.put("sound=on\n");
    // Read and execute still let the old file be found and read, but no entry can be created,
    // renamed or removed.
    fs::permissions(f.path + "/tilly", fs::perms::owner_read | fs::perms::owner_exec);
    unprivileged(f, [&] {
      Result<> written;
      EXPECT_FALSE((written = writeSettingsFile(f.file(), "sound=off\n")));
      EXPECT_NE(written.why().find(f.file()), std::string::npos) << written.why();
      EXPECT_EQ(readSettingsFile(f.file()), "sound=on\n");
      EXPECT_EQ(f.strays(), 0u);
    });
  }
  {
    SCOPED_TRACE("a disk that fills while the new text is written: no temporary file stays");
    Folder f;
    f.put("sound=on\n");
    inChild([&] {
      ::signal(SIGXFSZ, SIG_IGN);
      // The new text has 10 bytes, so at most 4 of them fit. With SIGXFSZ ignored, going past the
      // limit comes back as an error from the write instead of ending the process. The limit holds
      // for this child alone.
      const rlimit four{4, 4};  // bytes: the write of the new text stops half-way
      ::setrlimit(RLIMIT_FSIZE, &four);
      Result<> written;
      EXPECT_FALSE((written = writeSettingsFile(f.file(), "sound=off\n")));
      EXPECT_NE(written.why().find("cannot write"), std::string::npos) << written.why();
      EXPECT_EQ(readSettingsFile(f.file()), "sound=on\n");
      EXPECT_EQ(f.strays(), 0u);
    });
  }
  {
    SCOPED_TRACE("a read-only file system (refused even to root)");
    Result<> written;
    // No folder can be made under /proc, whoever asks, so this case needs neither a Folder nor
    // another user.
    EXPECT_FALSE((written = writeSettingsFile("/proc/self/tilly/settings", "sound=off\n")));
    EXPECT_FALSE(written.why().empty());
  }
  {
    SCOPED_TRACE("a file where the folder should be");
    Folder f;
    // The plain file takes the folder's name, so the settings file's parent can be neither created
    // nor entered.
    std::ofstream(f.path + "/tilly") << "not a folder";
    Result<> written;
    EXPECT_FALSE((written = writeSettingsFile(f.file(), "sound=off\n")));
    EXPECT_FALSE(written.why().empty());
  }
}

// What must not be replaced is refused, and what a killed write left is swept.
TEST(SettingsFile, AWriteRefusesALinkAndATextTooBigAndSweepsKilledWrites) {
  {
    SCOPED_TRACE("a link to another file: refused, the link and that file as they were");
    Folder f;
    f.put("");
    fs::remove(f.file());
    std::ofstream(f.path + "/notes") << "mine=1\n";
    fs::create_symlink(f.path + "/notes", f.file());
    Result<> written;
    EXPECT_FALSE((written = writeSettingsFile(f.file(), "sound=off\n")));
    EXPECT_NE(written.why().find("symbolic link"), std::string::npos) << written.why();
    EXPECT_TRUE(fs::is_symlink(f.file()));
    std::ifstream notes(f.path + "/notes");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "mine=1\n");
  }
  {
    SCOPED_TRACE("a text larger than may be read back: refused, the old file as it was");
    Folder f;
    f.put("sound=off\n");
    Result<> written;
    // Tries both sides of the limit: one byte over is refused, and exactly kLargest is written and
    // read back in full.
    EXPECT_FALSE((written = writeSettingsFile(f.file(), std::string(settings::kLargest + 1, 'x'))));
    EXPECT_FALSE(written.why().empty());
    EXPECT_EQ(readSettingsFile(f.file()), "sound=off\n");
    EXPECT_TRUE((written = writeSettingsFile(f.file(), std::string(settings::kLargest, 'x'))))
        << written.why();
    EXPECT_EQ(readSettingsFile(f.file()).size(), settings::kLargest);
  }
  {
    SCOPED_TRACE("temporary files of killed writes go, a running game's and others stay");
    Folder f;
    f.put("sound=on\n");
    // A child that has exited and been waited for leaves a pid that no longer names a process,
    // which is what a killed game's temporary file carries.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), running = std::to_string(::getppid());
    // The flag says whether the file must survive the write. Only a complete name with a dead pid
    // goes; a name lacking the pid or the number after it stays, even where the pid it does carry
    // is dead.
    const std::pair<std::string, bool> files[] = {
        {".tilly-" + dead + "-0.tmp", false},
        {".tilly-" + running + "-3.tmp", true},
        {".tilly--1.tmp", true},
        {".tilly-" + dead + "-.tmp", true},
        {"settings.bak", true},
    };
    for (const auto& [name, kept] : files) std::ofstream(f.path + "/tilly/" + name) << "sound=";
    Result<> written;
    ASSERT_TRUE((written = writeSettingsFile(f.file(), "sound=off\n"))) << written.why();
    for (const auto& [name, kept] : files)
      EXPECT_EQ(fs::exists(f.path + "/tilly/" + name), kept) << name;
  }
}

}  // namespace
}  // namespace engine
