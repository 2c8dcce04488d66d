/*
 * Adds a bounded history of started sounds to TimedAudio, dropping the oldest entry first.
 */
#include "engine/backend/headless/recording_audio.hpp"

namespace engine {

VoiceId RecordingAudio::play(SoundId sound) {
  VoiceId id = TimedAudio::play(sound);
  if (!id) return id;
  played_.push_back(path(sound));
  if (played_.size() > kRecorded) played_.pop_front();
  return id;
}

}  // namespace engine
