// Saving a drawing when the pictures folder is missing, read-only or full: a missing folder
// is made; otherwise the child is told it failed, no file (not even half of one) is left,
// and the book goes on, saving again once the fault is gone. What a save killed half-way
// left behind goes with the next one.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/game/coloringbook/colouring_book.hpp"

namespace tilly::testing {
namespace {

namespace fs = std::filesystem;

// While alive, this thread cannot write where the permission bits say no, even as root
// (the capability that overrides them is off). Without that capability it does nothing.
class NoOverride {
 public:
  NoOverride() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
    dropped[0].effective &=
        ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    active_ = syscall(SYS_capset, &header_, dropped) == 0;
  }
  ~NoOverride() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

// While alive, no file may grow past a few kilobytes: a disk that is full.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &old_);
    struct rlimit tiny = old_;
    tiny.rlim_cur = 4096;
    oldSignal_ = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldSignal_);
  }

 private:
  struct rlimit old_ {};
  sighandler_t oldSignal_ = nullptr;
};

std::vector<std::string> filesUnder(const fs::path& dir) {
  std::vector<std::string> out;
  if (fs::exists(dir))
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (!e.is_directory()) out.push_back(e.path().filename().string());
  return out;
}

const char* kSaved = "Your drawing was saved to ";  // and where: the file's place
const char* kFailed = "Your drawing could not be saved. It is still here, so you can try again.";

TEST(SaveFaults, AMissingFolderIsMadeAReadOnlyOrFullOneFailsCleanlyAndTheBookGoesOn) {
  const fs::path base =
      fs::temp_directory_path() / ("tilly-save-faults-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "read-only");
  fs::create_directories(base / "full");
  chmod((base / "read-only").c_str(), 0555);
  struct Case {
    const char* name;
    fs::path dir;
    std::function<std::shared_ptr<void>()> fault;  // the fault, for as long as it is held
    bool saves;
  } cases[] = {
      {"a folder that is not there yet", base / "missing" / "Tilly", [] { return nullptr; }, true},
      {"a read-only folder", base / "read-only", [] { return std::make_shared<NoOverride>(); },
       false},
      {"a full disk", base / "full", [] { return std::make_shared<FullDisk>(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::HeadlessOptions o;
    o.saveDir = c.dir.string();
    ColouringBook book(o);
    book.openBoard(1);
    book.h.drag(120, 100, 220, 130, 4);
    {
      auto fault = c.fault();
      book.save();
      ASSERT_NE(book.alert(), nullptr);
      EXPECT_EQ(book.alert()->message.rfind(c.saves ? kSaved : kFailed, 0), 0u)
          << book.alert()->message;
      if (!c.saves) {
        EXPECT_TRUE(filesUnder(c.dir).empty()) << "no file, not even a part of one";
      }
    }
    const auto save = book.h.events<engine::events::Save>();
    ASSERT_EQ(save.size(), 1u);
    EXPECT_EQ(save[0].ok, c.saves);
    book.answer(1);
    // The fault has gone: the same drawing, a stroke more, saves.
    book.h.drag(130, 150, 250, 160, 4);
    if (!c.saves) chmod(c.dir.c_str(), 0755);
    book.save();
    ASSERT_NE(book.alert(), nullptr);
    EXPECT_EQ(book.alert()->message.rfind(kSaved, 0), 0u) << book.alert()->message;
    EXPECT_EQ(filesUnder(c.dir).size(), c.saves ? 2u : 1u);
  }
  fs::remove_all(base);
}

// A save killed between writing its temporary file and renaming it leaves the whole picture
// data behind: the next save into that folder takes away those of games no longer running.
TEST(SaveFaults, TheTemporaryFilesOfKilledSavesGoWithTheNextSave) {
  const fs::path dir = fs::temp_directory_path() / ("tilly-stale-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), running = std::to_string(getppid());
  const std::pair<std::string, bool> files[] = {
      {".tilly-" + dead + "-0.tmp", false},
      {".tilly-" + dead + "-17.tmp", false},
      {".tilly-" + running + "-0.tmp", true},  // a game saving at this moment
      {".tilly-notes.tmp", true},              // not one of ours
      {".tilly--1.tmp", true},
      {".tilly-" + dead + "-.tmp", true},
      {".tilly-" + dead + "-0.tmp.png", true},
      {"Tilly 2024-05-01 14-03-09.png", true},
  };
  for (const auto& [name, kept] : files) std::ofstream(dir / name) << "\x89PNG picture data";
  engine::HeadlessOptions o;
  o.saveDir = dir.string();
  ColouringBook book(o);
  book.openBoard(1);
  book.h.drag(120, 100, 220, 130, 4);
  book.save();
  ASSERT_NE(book.alert(), nullptr);
  EXPECT_EQ(book.alert()->message.rfind(kSaved, 0), 0u) << book.alert()->message;
  for (const auto& [name, kept] : files) EXPECT_EQ(fs::exists(dir / name), kept) << name;
  EXPECT_EQ(filesUnder(dir).size(), 7u) << "the kept ones and the new picture";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tilly::testing
