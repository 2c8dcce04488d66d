// Sound through SDL2_mixer: short sounds decoded up front as chunks (WAV, MP3, Ogg),
// 32 channels to start with and more when all are busy, so one sound can play in several
// voices at once. A long sound (the music) is streamed from its file as the mixer's one
// music instead: decoded whole it held the frame that loaded it for 50 ms and took 13 MB.
// A second long sound while one streams is decoded whole when it is first played. The
// mixer reports the end of a channel or of the music on its own thread; the ends are
// queued under a lock and handed over by finished() on the main thread.
//
// Implements every AudioDevice call. openAudio() falls back to a silent device that keeps
// time (TimedAudio) when no sound card can be opened, and says so once.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// The mixer when it opens, otherwise the silent time keeper.
std::unique_ptr<AudioDevice> openAudio();

class SdlAudio final : public AudioDevice {
 public:
  // Nothing (and why) when the mixer cannot be opened.
  static std::unique_ptr<SdlAudio> open(std::string* why);
  ~SdlAudio() override;

  SoundId load(const std::string& path) override;
  VoiceId play(SoundId sound) override;
  void stopAll() override;
  void release(SoundId sound) override;
  std::vector<VoiceId> finished(Ms now) override;
  size_t playing() const override;
  void pauseAll(bool paused) override;
  Ms length(SoundId sound) const override;
  void setMuted(bool muted) override;

 private:
  SdlAudio() = default;
  static void channelDone(int channel);  // on the mixer's thread
  static void musicDone();               // on the mixer's thread
  static constexpr int kMusic = -1;      // the music's "channel" among the ends
  struct Loaded {
    Mix_Chunk* chunk = nullptr;   // null while streamed and not yet needed whole
    _Mix_Music* music = nullptr;  // the stream of a long sound
    std::string path;
    Ms length = 0;
  };
  // Decodes a streamed sound whole (another one holds the music); false when it cannot.
  bool decodeWhole(Loaded& sound);
  std::map<SoundId, Loaded> sounds_;
  // The voices started on each channel, oldest first: the n-th end reported for a
  // channel belongs to the n-th voice started on it.
  std::map<int, std::deque<VoiceId>> onChannel_;
  _Mix_Music* playingMusic_ = nullptr;  // the stream on the mixer's music, if any
  int channels_ = 0;
  SoundId nextSound_ = 1;
  VoiceId nextVoice_ = 1;
  int rate_ = 44100, outChannels_ = 2, bytesPerSample_ = 2;

  static std::mutex lock_;
  static std::vector<int> ended_;  // channels, guarded by lock_
};

}  // namespace engine
