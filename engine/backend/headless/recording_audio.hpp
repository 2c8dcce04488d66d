// The headless sound device: opens no device, keeps time by each sound's real length
// (read from the file), and records what was played, in order.
//
// Implements every AudioDevice call (through TimedAudio).
#pragma once
#include <string>
#include <vector>

#include "engine/backend/sdl/timed_audio.hpp"

namespace engine {

class RecordingAudio final : public TimedAudio {
 public:
  VoiceId play(SoundId sound) override;
  // The files of every voice started, in order.
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::vector<std::string> played_;
};

}  // namespace engine
