#include "engine/backend/headless/recording_audio.hpp"

namespace engine {

VoiceId RecordingAudio::play(SoundId sound) {
  VoiceId id = TimedAudio::play(sound);
  if (id) played_.push_back(path(sound));
  return id;
}

}  // namespace engine
