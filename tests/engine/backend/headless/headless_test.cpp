// The headless backend under a real engine: sounds end at their real length in virtual
// time, the platform answers as told and records what was asked, pictures are real files.
#include "engine/backend/headless/headless.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/timer.hpp"
#include "engine/audio/audio.hpp"
#include "engine/backend/sdl/surfaces.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/platform.hpp"
#include "tests/engine/backend/sdl_free/wav_fixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Headless, ASoundsCompletionComesAtItsRealEnd) {
  testing::WavFiles files;
  files.make("jingle.wav", 1000);
  HeadlessBackend backend;
  Engine e(backend.backend(), EngineOptions{files.dir(), 1});
  Sound jingle = e.audio().load("jingle.wav");
  ASSERT_TRUE(jingle);
  // Moves the clock off zero, so a sound timed from the engine's start instead of its own would
  // end too early.
  e.advance(200);
  // -1 marks a callback that never ran, as no engine time is negative.
  Ms started = -1, ended = -1;
  // Started from a timer, inside a frame.
  e.timers().after(100, [&] {
    started = e.now();
    e.audio().play(jingle, [&] { ended = e.now(); });
  });
  e.advance(2000);
  ASSERT_GE(started, 0);
  EXPECT_GE(ended, started + 1000);
  // Ends are noticed once a frame, so the completion may be late, but by less than one frame.
  EXPECT_LT(ended, started + 1000 + kFrameMs);
  // Started between frames (a touch) and again while the game is paused a while.
  Ms again = -1;
  started = e.now();
  e.audio().play(jingle, [&] { again = e.now(); });
  // Half of the 1000 ms sound plays before the pause. If it went on sounding while paused, its end
  // would come soon after the game resumed, near started + 500, and fail the lower bound.
  e.advance(500);
  e.setPaused(true);
  e.advance(5000);  // nothing runs while paused
  e.setPaused(false);
  e.advance(1000);
  EXPECT_GE(again, started + 1000);
  EXPECT_LT(again, started + 1000 + kFrameMs);
}

TEST(Headless, ThePlatformAnswersAsToldAndRecords) {
  HeadlessOptions o;
  o.language = "de-AT";
  o.clock = {7, 45};
  o.osVersion = "iPhone OS 6.1";
  HeadlessBackend backend(o);
  // Options are changed later through the backend while this reference stays in use, so the
  // platform must look at them on each call.
  Platform& p = *backend.backend().platform;
  EXPECT_EQ(p.language(), "de-AT");
  EXPECT_EQ(p.localTime().hour, 7);
  EXPECT_EQ(p.localTime().minute, 45);
  EXPECT_EQ(p.osVersion(), "iPhone OS 6.1");
  EXPECT_TRUE(p.openUrl("https://example.org"));
  EXPECT_TRUE(p.composeMail({"a@b.c", "Hi", "Body", "/x/Icon-512.png", "image"}));
  // Options may change as a test goes.
  backend.options().openOk = false;
  backend.options().mailOk = false;
  EXPECT_FALSE(p.openUrl("https://example.org/2"));
  EXPECT_FALSE(p.composeMail({"", "", "", "", ""}));
  // The refused address is listed as well: what was asked is recorded whether or not it succeeded.
  EXPECT_EQ(backend.openedUrls(),
            (std::vector<std::string>{"https://example.org", "https://example.org/2"}));
  ASSERT_EQ(backend.mails().size(), 2u);
  EXPECT_EQ(backend.mails()[0].attachmentPath, "/x/Icon-512.png");
}

TEST(Headless, PicturesAreSavedAsRealFilesOrNotAtAll) {
  // Kept outside the block so the path can still be checked once the backend is gone.
  std::string dir;
  {
    HeadlessBackend backend;
    Platform& p = *backend.backend().platform;
    dir = backend.saveDir();
    ASSERT_TRUE(fs::is_directory(dir));
    // Four bytes a pixel, so 2 x 2 pixels need 16.
    SaveResult ok = p.savePicture(Pixels{2, 2, std::vector<uint8_t>(16, 200)});
    ASSERT_TRUE(ok.ok) << ok.why;
    EXPECT_EQ(backend.savedFiles(), std::vector<std::string>{ok.file});
    EXPECT_EQ(readPicture(ok.file)->width, 2);
    backend.options().saveOk = false;
    SaveResult refused = p.savePicture(Pixels{2, 2, std::vector<uint8_t>(16, 200)});
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.why.empty());
    EXPECT_EQ(backend.savedFiles().size(), 1u);
    // Counts what is really in the folder, so a refused save that left a partial file would show.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
  // The temporary folder goes with the backend; a chosen one stays.
  EXPECT_FALSE(fs::exists(dir));
  // mkdtemp writes the final name over the six X's, so this has to be a writable array and not a
  // string literal.
  char pattern[] = "/tmp/tilly-chosen-XXXXXX";
  const std::string chosen = mkdtemp(pattern);
  {
    HeadlessOptions o;
    // Only the parent exists so far; the backend has to create this folder itself.
    o.saveDir = chosen + "/Tilly";
    HeadlessBackend backend(o);
    EXPECT_TRUE(backend.backend().platform->savePicture(Pixels{1, 1, {1, 2, 3, 255}}).ok);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(chosen + "/Tilly"), fs::directory_iterator()), 1);
  fs::remove_all(chosen);
}

TEST(Headless, TheScreenIsTheSizeAsked) {
  HeadlessOptions o;
  o.screenWidth = 1136;
  o.screenHeight = 640;
  HeadlessBackend backend(o);
  Engine e(backend.backend(), EngineOptions{"", 1});
  ASSERT_NE(e.renderer(), nullptr);
  EXPECT_EQ(e.renderer()->pixelWidth(), 1136);
  EXPECT_EQ(e.stage().pixelWidth(), 1136);
  // 1136 x 640 is wider than the 480 x 320 content: at scale 2 it shows 568 units across. The
  // extra 88 are shared between the sides, which puts the left edge below 0.
  EXPECT_LT(e.stage().screenOriginX(), 0);
  // Lets a few frames be drawn before one is read back.
  e.advance(50);
  auto frame = e.renderer()->readFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 1136);

  // Without rendering the backend offers a null renderer, so callers must check before using it.
  HeadlessOptions blind;
  blind.render = false;
  HeadlessBackend none(blind);
  EXPECT_EQ(none.backend().renderer, nullptr);
}

}  // namespace
}  // namespace engine
