// The headless sound device: opens no device, keeps time by each sound's real length
// (read from the file), and records what was played last, in order.
//
// Implements every AudioDevice call (through TimedAudio).
#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "engine/backend/sdl_free/timed_audio.hpp"

namespace engine {

class RecordingAudio final : public TimedAudio {
 public:
  VoiceId play(SoundId sound) override;
  // The record keeps this many: a headless run may play for days (the monkey, a soak).
  static constexpr size_t kRecorded = 1000;
  // The files of the last kRecorded voices started, in order.
  const std::deque<std::string>& played() const { return played_; }

 private:
  std::deque<std::string> played_;
};

}  // namespace engine
