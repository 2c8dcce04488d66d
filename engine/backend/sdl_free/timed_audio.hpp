// A sound device that plays nothing but keeps time: each voice ends after its sound's
// real length (read from the file), so completion calls come when they would with
// speakers. The headless recorder builds on it, and the desktop falls back to it when no
// sound card can be opened.
//
// Implements every AudioDevice call. Times are the engine's: its clock when it has given
// one, else the `now` of the last finished().
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"

namespace engine {

class TimedAudio : public AudioDevice {
 public:
  SoundId load(const std::string& path) override;
  VoiceId play(SoundId sound) override;
  void stopAll() override;
  void release(SoundId sound) override;
  std::vector<VoiceId> finished(Ms now) override;
  size_t playing() const override { return voices_.size(); }
  void pauseAll(bool paused) override;
  Ms length(SoundId sound) const override;
  void setClock(std::function<Ms()> now) override { clock_ = std::move(now); }

  // The file of a loaded sound ("" when unknown).
  const std::string& path(SoundId sound) const;

 protected:
  struct Loaded {
    std::string path;
    Ms length = 0;
  };
  struct Voice {
    SoundId sound;
    Ms end;
  };
  std::map<SoundId, Loaded> sounds_;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> ended_;  // stopped, reported at the next finished()
  SoundId nextSound_ = 1;
  VoiceId nextVoice_ = 1;
  Ms now_ = 0;
  std::function<Ms()> clock_;
  bool paused_ = false;
  Ms pausedAt_ = 0;
};

}  // namespace engine
