// The mixer device on SDL's dummy audio driver (there is no sound card here): ends of
// voices cross from the mixer's thread to ours, one per voice, several voices per sound.
#include "engine/backend/sdl/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/backend/sdl_free/timed_audio.hpp"
#include "tests/engine/backend/sdl_free/wav_fixture.hpp"

namespace engine {
namespace {

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    audio_ = SdlAudio::open(&why);
    ASSERT_TRUE(audio_) << why;
  }
  // Collects ends until `count` have come (the dummy driver plays in real time).
  std::vector<VoiceId> waitForEnds(size_t count) {
    std::vector<VoiceId> ends;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ends.size() < count && std::chrono::steady_clock::now() < deadline) {
      auto more = audio_->finished(0);
      ends.insert(ends.end(), more.begin(), more.end());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ends;
  }
  testing::WavFiles files_;
  std::unique_ptr<SdlAudio> audio_;
};

TEST_F(MixerTest, EveryVoiceReportsItsEndOnce) {
  SoundId pop = audio_->load(files_.make("pop.wav", 60));
  ASSERT_NE(pop, 0u);
  EXPECT_NEAR(audio_->length(pop), 60, 1);
  EXPECT_EQ(audio_->load(files_.dir() + "/missing.wav"), 0u);
  // More voices of one sound at once than the mixer starts with channels.
  std::vector<VoiceId> started;
  for (int i = 0; i < 40; ++i) started.push_back(audio_->play(pop));
  EXPECT_EQ(std::count(started.begin(), started.end(), 0u), 0);
  EXPECT_EQ(audio_->playing(), 40u);
  auto ends = waitForEnds(40);
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(ends, started);
  EXPECT_EQ(audio_->playing(), 0u);
  EXPECT_TRUE(audio_->finished(0).empty());
}

TEST_F(MixerTest, StoppingAndReleasingEndVoicesAtOnce) {
  SoundId longOne = audio_->load(files_.make("long.wav", 5000));
  SoundId other = audio_->load(files_.make("other.wav", 5000));
  VoiceId a = audio_->play(longOne), b = audio_->play(other);
  audio_->release(longOne);
  EXPECT_EQ(audio_->finished(0), std::vector<VoiceId>{a});
  EXPECT_EQ(audio_->play(longOne), 0u);
  audio_->pauseAll(true);
  audio_->pauseAll(false);
  audio_->stopAll();
  EXPECT_EQ(audio_->finished(0), std::vector<VoiceId>{b});
}

// Music is streamed; a second piece while one streams is decoded whole. Both end like
// any voice: at once when stopped or released, and the stream is free for the next.
TEST_F(MixerTest, LongSoundsPlayTogetherAndEndLikeShortOnes) {
  SoundId music = audio_->load(files_.make("music.wav", 12000));
  SoundId more = audio_->load(files_.make("more.wav", 11000));
  ASSERT_NE(music, 0u);
  ASSERT_NE(more, 0u);
  EXPECT_NEAR(audio_->length(music), 12000, 1);
  VoiceId a = audio_->play(music), b = audio_->play(more), c = audio_->play(more);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(c, 0u);
  EXPECT_EQ(audio_->playing(), 3u);
  audio_->release(music);
  EXPECT_EQ(audio_->finished(0), std::vector<VoiceId>{a});
  VoiceId d = audio_->play(more);  // takes the stream now
  ASSERT_NE(d, 0u);
  audio_->setMuted(true);
  audio_->pauseAll(true);
  audio_->pauseAll(false);
  audio_->stopAll();
  auto ends = audio_->finished(0);
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(ends, (std::vector<VoiceId>{b, c, d}));
  EXPECT_EQ(audio_->playing(), 0u);
}

TEST(Audio, WithoutASoundCardTheGameGetsADeviceThatKeepsTime) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto device = openAudio();
  ASSERT_TRUE(device);
  EXPECT_NE(dynamic_cast<TimedAudio*>(device.get()), nullptr);
  testing::WavFiles files;
  SoundId s = device->load(files.make("s.wav", 200));
  device->finished(1000);
  VoiceId v = device->play(s);
  EXPECT_TRUE(device->finished(1199).empty());
  EXPECT_EQ(device->finished(1200), std::vector<VoiceId>{v});
}

}  // namespace
}  // namespace engine
