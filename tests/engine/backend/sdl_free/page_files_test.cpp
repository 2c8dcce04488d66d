// The desktop's kept pages: where they live by the XDG rules, and that a game killed in the
// middle of writing one keeps the page it had.
#include "engine/backend/sdl_free/page_files.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/backend/sdl/desktop_platform.hpp"
#include "tests/support/temp_folder.hpp"

namespace tilly::testing {
namespace {

TEST(PageFiles, LiveInTheDataFolderByTheXdgRules) {
  EXPECT_EQ(engine::pagesFolderFor("tilly", "/data", "/home/ann"), "/data/tilly/pages");
  EXPECT_EQ(engine::pagesFolderFor("tilly", nullptr, "/home/ann"),
            "/home/ann/.local/share/tilly/pages");
  EXPECT_EQ(engine::pagesFolderFor("tilly", "relative/data", "/home/ann"),
            "/home/ann/.local/share/tilly/pages");
}

TEST(PageFiles, ReadAWholeFileOrItsFirstBytesOrNothing) {
  TempFolder dir("tilly-pages");
  dir.put("page1", "abcdef");
  EXPECT_EQ(engine::readPageFile(dir.at("page1"), 100), "abcdef");
  EXPECT_EQ(engine::readPageFile(dir.at("page1"), 4), "abcd");
  EXPECT_FALSE(engine::readPageFile(dir.at("page2"), 100));
  EXPECT_FALSE(engine::readPageFile(dir.path, 100)) << "a folder is no page";
}

// The platform as a user's game has it, with its data folder in `dir`.
struct UsersPlatform {
  explicit UsersPlatform(const TempFolder& dir) { environment.set("XDG_DATA_HOME", dir.path); }
  ScopedEnvironment environment;
  engine::DesktopPlatform platform{{}};
};

TEST(PageFiles, APageWrittenIsReadBackAndNoNameLeavesTheFolder) {
  TempFolder dir("tilly-pages");
  UsersPlatform user(dir);
  std::string why;
  ASSERT_TRUE(user.platform.writePage("page3", std::string("\0marks\xff", 7), &why)) << why;
  EXPECT_EQ(dir.bytesOf("tilly/pages/page3"), std::string("\0marks\xff", 7));
  EXPECT_EQ(user.platform.readPage("page3"), std::string("\0marks\xff", 7));
  // A big drawing's record, far past what a settings file may hold.
  const std::string big(size_t{3} << 20, 'm');
  ASSERT_TRUE(user.platform.writePage("page4", big, &why)) << why;
  EXPECT_EQ(user.platform.readPage("page4"), big);
  for (const char* bad : {"../settings", "page3/x", "", ".hidden", "Page3"}) {
    EXPECT_FALSE(user.platform.writePage(bad, "x", &why)) << bad;
    EXPECT_FALSE(user.platform.readPage(bad)) << bad;
  }
}

TEST(PageFiles, AGameKilledWhileWritingKeepsThePageItHad) {
  TempFolder dir("tilly-pages");
  UsersPlatform user(dir);
  const std::string before(1000, 'a');
  std::string why;
  ASSERT_TRUE(user.platform.writePage("page1", before, &why)) << why;
  // The writer is killed by the system in the middle of a record: past a megabyte a
  // file may not grow, and going past it ends the process, as a power cut would.
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{1 << 20, 1 << 20}, noCore{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    setrlimit(RLIMIT_CORE, &noCore);
    signal(SIGXFSZ, SIG_DFL);
    sigset_t fileTooBig;
    sigemptyset(&fileTooBig);
    sigaddset(&fileTooBig, SIGXFSZ);
    sigprocmask(SIG_UNBLOCK, &fileTooBig, nullptr);
    engine::DesktopPlatform platform{{}};
    platform.writePage("page1", std::string(size_t{8} << 20, 'b'), nullptr);
    _exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not stopped";
  EXPECT_EQ(user.platform.readPage("page1"), before);
  // The next write sweeps what the killed one left and replaces the page.
  ASSERT_TRUE(user.platform.writePage("page1", "after", &why)) << why;
  EXPECT_EQ(user.platform.readPage("page1"), "after");
  size_t files = 0;
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dir.at("tilly/pages")))
    ++files;
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace tilly::testing
