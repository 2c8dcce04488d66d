/*
 * Plays sounds through a real engine on a fake device, to check when completion callbacks run and
 * when they must not. The engine starts voices on the device and collects the ended ones as it
 * steps, so a test ends a voice by hand and then steps once. Stopped and released voices are
 * reported as ended too, which leaves it to the engine to tell them from natural ends. Sound
 * events are gathered to show what was really started.
 */
#include "engine/audio/audio.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/loop/engine.hpp"

namespace engine {
namespace {

// Voices end when the test says so.
class FakeAudio : public AudioDevice {
 public:
  SoundId load(const std::string& path) override {
    if (path.find("broken") != std::string::npos) return 0;
    // Ids start at 1, which keeps 0 free to mean that loading failed.
    return ++sounds;
  }
  VoiceId play(SoundId s) override {
    live[++voices] = s;
    return voices;
  }
  void stopAll() override {
    for (auto& [v, s] : live) ended.push_back(v);
    live.clear();
  }
  void release(SoundId sound) override {
    std::erase_if(live, [&](const auto& p) {
      if (p.second == sound) ended.push_back(p.first);
      return p.second == sound;
    });
  }
  std::vector<VoiceId> finished(Ms) override {
    // Each ended voice is handed over once; without the clearing it would be reported again on
    // every poll.
    auto out = ended;
    ended.clear();
    return out;
  }
  size_t playing() const override { return live.size(); }
  void pauseAll(bool) override {}
  Ms length(SoundId) const override { return 1000; }
  void end(VoiceId v) {
    live.erase(v);
    ended.push_back(v);
  }
  SoundId sounds = 0;
  VoiceId voices = 0;
  std::map<VoiceId, SoundId> live;
  std::vector<VoiceId> ended;
};

struct AudioTest : ::testing::Test {
  // Declared before the engine, which holds a pointer to it, so that it is destroyed after the
  // engine.
  FakeAudio device;
  Engine e{Backend{nullptr, &device, nullptr}, EngineOptions{"/assets"}};
  std::vector<std::string> played;
  void SetUp() override {
    e.events = [this](const Event& event) {
      if (const auto* sound = std::get_if<events::Sound>(&event)) played.push_back(sound->file);
    };
  }
};

TEST_F(AudioTest, CompletionOnNaturalEndOnly) {
  Sound s = e.audio().load("sounds/Audiologo.mp3");
  ASSERT_TRUE(s);
  int done = 0;
  e.audio().play(s, [&] { ++done; });
  e.audio().play(s, [&] { ++done; });  // a second voice of the same sound
  EXPECT_EQ(e.audio().playing(), 2u);
  EXPECT_EQ(played, (std::vector<std::string>{"sounds/Audiologo.mp3", "sounds/Audiologo.mp3"}));
  // Voices are numbered from 1 in order of play, so this ends the first and leaves the second
  // sounding.
  device.end(1);
  e.step();
  EXPECT_EQ(done, 1);
  e.audio().stopAll();
  // The device now reports voice 2 as ended, but it was stopped, so its completion must stay
  // silent.
  e.step();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(e.audio().playing(), 0u);
}

TEST_F(AudioTest, ReleaseStopsWithoutCompletionAndEmptiesTheHandle) {
  Sound s = e.audio().load("a.wav");
  int done = 0;
  e.audio().play(s, [&] { ++done; });
  e.audio().release(s);
  EXPECT_FALSE(s);
  e.step();
  EXPECT_EQ(done, 0);
  e.audio().play(s);  // an empty handle plays nothing
  EXPECT_EQ(played.size(), 1u);
}

TEST_F(AudioTest, CompletionRunsAsItsOwnerAndEndsWithIt) {
  Sound s = e.audio().load("a.wav");
  OwnerId seen = 0;
  e.runAs(3, [&] { e.audio().play(s, [&] { seen = e.currentOwner(); }); });
  device.end(1);
  // The completion runs here, long after runAs has returned, so the owner must have been kept with
  // the voice.
  e.step();
  EXPECT_EQ(seen, 3u);
  int done = 0;
  e.runAs(4, [&] { e.audio().play(s, [&] { ++done; }); });
  e.cancelOwnedBy(4);
  // Numbering goes on from the first play, so this is owner 4's voice. Its end is reported even if
  // cancelling has already stopped it.
  device.end(2);
  e.step();
  EXPECT_EQ(done, 0);
}

TEST_F(AudioTest, UndecodableSoundIsAnEmptyHandle) {
  Sound s = e.audio().load("broken.mp3");
  EXPECT_FALSE(s);
}

}  // namespace
}  // namespace engine
