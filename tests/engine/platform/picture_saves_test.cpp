// Pictures are written beside the frames: the game goes on while a slow writer works, and
// hears of each result on its own thread, in order, once it is written.
#include "engine/platform/picture_saves.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"

namespace engine {
namespace {

// A pictures folder that writes only when let, and says which thread wrote.
class SlowFolder : public Platform {
 public:
  bool openUrl(const std::string&) override { return false; }
  bool composeMail(const MailDraft&) override { return false; }
  SaveResult savePicture(const Pixels& pixels) override {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [&] { return open_; });
    writer = std::this_thread::get_id();
    if (pixels.width <= 1) return SaveResult::failed("too small");
    return SaveResult::written("picture-" + std::to_string(pixels.width) + ".png");
  }
  std::string language() override { return "en"; }
  std::string osVersion() override { return "1"; }
  LocalTime localTime() override { return {12, 0}; }
  bool waitsForSaves() const override { return waits; }
  void letWrite() {
    {
      std::lock_guard<std::mutex> lock(m_);
      open_ = true;
    }
    cv_.notify_all();
  }
  std::thread::id writer;
  bool waits = false;

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
};

TEST(PictureSaves, FramesGoOnWhileAPictureIsWrittenAndHearOfItOnceWritten) {
  SlowFolder folder;
  Engine e(Backend{nullptr, nullptr, &folder}, EngineOptions{"/assets"});
  std::vector<std::string> told;
  std::vector<std::thread::id> tellers;
  e.services().savePicture(Pixels{2, 1, std::vector<uint8_t>(8, 255)}, [&](const SaveResult& r) {
    told.push_back(r.file);
    tellers.push_back(std::this_thread::get_id());
    // A save started from the news of another one is told of after it.
    e.services().savePicture(Pixels{1, 1, {0, 0, 0, 255}}, [&](const SaveResult& again) {
      told.push_back(again.ok ? again.file : "failed: " + again.why);
    });
  });
  for (int i = 0; i < 5; ++i) e.step();  // the writer is held: the frames run all the same
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(e.services().savesUnderWay(), 1u);

  folder.letWrite();
  e.services().finishSaves(true);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "picture-2.png");
  EXPECT_EQ(tellers[0], std::this_thread::get_id()) << "told on the game thread";
  EXPECT_NE(folder.writer, std::this_thread::get_id()) << "written on another";
  folder.waits = true;  // as in a scripted run: the next frame waits and tells
  e.step();
  EXPECT_EQ(told, (std::vector<std::string>{"picture-2.png", "failed: too small"}));
  EXPECT_EQ(e.services().savesUnderWay(), 0u);
}

TEST(PictureSaves, ALeavingGameWaitsForItsWriterAndTellsNoOne) {
  SlowFolder folder;
  bool told = false;
  {
    PictureSaves saves(folder);
    saves.start(Pixels{2, 1, std::vector<uint8_t>(8, 255)},
                [&](const SaveResult&) { told = true; });
    folder.letWrite();
  }
  EXPECT_FALSE(told);
}

// A share sheet: each save is answered when the person closes it, in any order.
class ShareSheet : public SlowFolder {
 public:
  // (its sheets are told apart by the picture's width)
  SaveResult savePicture(const Pixels& pixels) override {
    SaveResult r;
    r.later = uint64_t(pixels.width);
    return r;
  }
  std::optional<SaveResult> laterAnswer(uint64_t later) override {
    auto it = answers.find(later);
    if (it == answers.end()) return std::nullopt;
    return it->second;
  }
  std::map<uint64_t, SaveResult> answers;
};

TEST(PictureSaves, ASaveAnsweredLaterIsToldOnceAnsweredAndInTheOrderStarted) {
  ShareSheet sheet;
  PictureSaves saves(sheet);
  std::vector<std::string> told;
  for (int width = 1; width <= 2; ++width)
    saves.start(
        Pixels{width, 1, std::vector<uint8_t>(size_t(width) * 4, 255)},
        [&](const SaveResult& r) { told.push_back(r.ok ? r.file : "not saved: " + r.why); });
  sheet.answers[2] = SaveResult::written("second.png");
  saves.finish(true);  // (the sheets are opened off the game thread, as files are written)
  EXPECT_TRUE(told.empty()) << "the first sheet is still open";
  sheet.answers[1] = SaveResult::failed("closed");
  saves.finish(true);
  EXPECT_EQ(told, (std::vector<std::string>{"not saved: closed", "second.png"}));
  EXPECT_EQ(saves.underWay(), 0u);
}

}  // namespace
}  // namespace engine
