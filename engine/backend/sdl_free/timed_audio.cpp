/*
 * Keeps a table of voices with the time each one ends, in place of any output. play() sets that
 * time from the sound's length; finished() moves now_ on, never back, and hands over the voices
 * that are due together with those stopAll() and release() left in ended_.
 */
#include "engine/backend/sdl_free/timed_audio.hpp"

#include <algorithm>

#include "engine/backend/sdl_free/sound_file.hpp"
#include "engine/core/game_time.hpp"
#include "engine/core/log.hpp"

namespace engine {

SoundId TimedAudio::load(const std::string& path) {
  auto length = soundLengthOfFile(path);
  if (!length) {
    log::warn("sound: cannot read " + path);
    return 0;
  }
  SoundId id = nextSound_++;
  sounds_[id] = Loaded{path, *length};
  return id;
}

VoiceId TimedAudio::play(SoundId sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return 0;
  VoiceId id = nextVoice_++;
  if (clock_) now_ = std::max(now_, clock_());
  // Timed from pausedAt_ in a pause, because resuming adds the whole gap: paused at 1000, a voice
  // of length 300 ends at 1300, and resuming with now_ at 2000 makes that 2300.
  voices_[id] = Voice{sound, (paused_ ? pausedAt_ : now_) + it->second.length};
  return id;
}

void TimedAudio::stopAll() {
  for (const auto& [id, v] : voices_) ended_.push_back(id);
  voices_.clear();
}

void TimedAudio::release(SoundId sound) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.sound == sound) {
      ended_.push_back(it->first);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  sounds_.erase(sound);
}

std::vector<VoiceId> TimedAudio::finished(Ms now) {
  now_ = std::max(now_, now);
  std::vector<VoiceId> out;
  // Swapping empties ended_, so a stopped voice is reported once, and even during a pause.
  out.swap(ended_);
  if (paused_) return out;
  // In the order they end, as speakers would.
  std::vector<std::pair<Ms, VoiceId>> due;
  for (const auto& [id, v] : voices_)
    if (reached(now_, v.end)) due.emplace_back(v.end, id);
  // Voices that end together are ordered by id.
  std::sort(due.begin(), due.end());
  for (auto [end, id] : due) {
    voices_.erase(id);
    out.push_back(id);
  }
  return out;
}

void TimedAudio::pauseAll(bool paused) {
  if (paused == paused_) return;
  if (paused) {
    pausedAt_ = now_;
  } else {
    // Time that passed while paused does not count towards any voice.
    Ms gap = now_ - pausedAt_;
    for (auto& [id, v] : voices_) v.end += gap;
  }
  paused_ = paused;
}

Ms TimedAudio::length(SoundId sound) const {
  auto it = sounds_.find(sound);
  return it == sounds_.end() ? 0 : it->second.length;
}

const std::string& TimedAudio::path(SoundId sound) const {
  // Static, so that the reference returned for an unknown sound stays valid.
  static const std::string none;
  auto it = sounds_.find(sound);
  return it == sounds_.end() ? none : it->second.path;
}

}  // namespace engine
