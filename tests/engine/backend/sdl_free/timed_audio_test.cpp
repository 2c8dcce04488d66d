// The silent device that keeps time: voices end after their sound's real length.
#include "engine/backend/sdl_free/timed_audio.hpp"

#include <gtest/gtest.h>

#include "tests/engine/backend/sdl_free/wav_fixture.hpp"

namespace engine {
namespace {

// The clock is whatever time was last passed to finished(), and a voice ends at its start plus its
// sound's length.
TEST(TimedAudio, VoicesEndAfterTheirSoundsLength) {
  testing::WavFiles files;
  TimedAudio a;
  SoundId click = a.load(files.make("click.wav", 120));
  SoundId jingle = a.load(files.make("jingle.wav", 1000));
  ASSERT_TRUE(click && jingle);
  EXPECT_NEAR(a.length(click), 120, 0.1);
  // Id 0 stands for failure: a file that can't be loaded gives sound 0, and playing sound 0 gives
  // voice 0.
  EXPECT_EQ(a.load(files.dir() + "/missing.wav"), 0u);
  EXPECT_EQ(a.play(0), 0u);

  // Sets the clock to 100 before anything plays, so jingle ends at 100 + 1000 = 1100 and c1 at 100
  // + 120 = 220. c2 starts at 150 and ends at 270, which the call at 1099 reports.
  a.finished(100);
  VoiceId j = a.play(jingle);
  VoiceId c1 = a.play(click);
  a.finished(150);
  VoiceId c2 = a.play(click);  // a second voice of the same sound, 50 ms later
  EXPECT_EQ(a.playing(), 3u);
  EXPECT_TRUE(a.finished(219).empty());
  EXPECT_EQ(a.finished(220), std::vector<VoiceId>{c1});
  EXPECT_EQ(a.finished(1099), std::vector<VoiceId>{c2});
  EXPECT_EQ(a.finished(1100), std::vector<VoiceId>{j});
  EXPECT_EQ(a.playing(), 0u);
  // Several ending in one frame come in the order they end.
  a.play(jingle);
  a.play(click);
  EXPECT_EQ(a.finished(5000).size(), 2u);
}

TEST(TimedAudio, StoppedAndReleasedVoicesAreReportedOnce) {
  testing::WavFiles files;
  TimedAudio a;
  SoundId s = a.load(files.make("s.wav", 500));
  SoundId t = a.load(files.make("t.wav", 500));
  VoiceId v1 = a.play(s), v2 = a.play(t);
  // Releasing a sound ends its voice at once, though v1 had most of its 500 ms left; the next
  // finished() reports it, while v2 plays on.
  a.release(s);
  EXPECT_EQ(a.play(s), 0u);
  EXPECT_EQ(a.finished(10), std::vector<VoiceId>{v1});
  a.stopAll();
  EXPECT_EQ(a.finished(20), std::vector<VoiceId>{v2});
  EXPECT_TRUE(a.finished(10000).empty());
}

TEST(TimedAudio, PausedTimeDoesNotCount) {
  testing::WavFiles files;
  TimedAudio a;
  SoundId s = a.load(files.make("s.wav", 300));
  a.finished(0);
  VoiceId v = a.play(s);
  a.finished(100);
  // Paused at 100, v has 200 of its 300 ms left; resumed at 5000, it ends at 5200.
  a.pauseAll(true);
  EXPECT_TRUE(a.finished(5000).empty());
  a.pauseAll(false);
  EXPECT_TRUE(a.finished(5199).empty());
  EXPECT_EQ(a.finished(5200), std::vector<VoiceId>{v});
}

}  // namespace
}  // namespace engine
