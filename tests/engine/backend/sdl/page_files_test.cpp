// The desktop's kept pages: where they live by the XDG rules, and that a game killed in the
// middle of writing one keeps the page it had.
#include "engine/backend/sdl/page_files.hpp"

#include <gtest/gtest.h>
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
  explicit UsersPlatform(const TempFolder& dir) {
    if (const char* was = std::getenv("XDG_DATA_HOME")) old = was;
    setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
  }
  ~UsersPlatform() {
    if (old)
      setenv("XDG_DATA_HOME", old->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  std::optional<std::string> old;
  engine::DesktopPlatform platform{{}};
};

TEST(PageFiles, APageWrittenIsReadBackAndNoNameLeavesTheFolder) {
  TempFolder dir("tilly-pages");
  UsersPlatform user(dir);
  std::string why;
  ASSERT_TRUE(user.platform.writePage("page3", std::string("\0marks\xff", 7), &why)) << why;
  EXPECT_EQ(dir.bytesOf("tilly/pages/page3"), std::string("\0marks\xff", 7));
  EXPECT_EQ(user.platform.readPage("page3"), std::string("\0marks\xff", 7));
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
  // A big record, and the writer killed as soon as its temporary file is there.
  const pid_t child = fork();
  if (child == 0) {
    engine::DesktopPlatform platform{{}};
    platform.writePage("page1", std::string(size_t{256} << 20, 'b'), nullptr);
    _exit(0);
  }
  ASSERT_GT(child, 0);
  const auto folder = dir.at("tilly/pages");
  for (int i = 0; i < 5000; ++i) {
    bool temp = false;
    for (const auto& f : std::filesystem::directory_iterator(folder))
      temp |= f.path().filename() != "page1";
    if (temp) break;
    usleep(1000);
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before it could be killed";
  EXPECT_EQ(user.platform.readPage("page1"), before);
}

}  // namespace
}  // namespace tilly::testing
