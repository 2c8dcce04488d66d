/*
 * Keeps the page's player in step with TimedAudio, which hands out the ids and decides when voices
 * end. Calls that stop voices must walk voices_ before the base class erases them.
 */
#include "engine/backend/web/web_audio.hpp"

#include "engine/backend/web/page_bridge.hpp"

namespace engine::web {

SoundId WebAudio::load(const std::string& path) {
  SoundId id = TimedAudio::load(path);
  // A file whose length could not be read has id 0 and never reaches the page.
  if (id) tilly_page_sound_load(id, path.c_str());
  return id;
}

VoiceId WebAudio::play(SoundId sound) {
  VoiceId voice = TimedAudio::play(sound);
  if (voice && !paused_) tilly_page_sound_play(sound, voice);
  return voice;
}

void WebAudio::stopAll() {
  for (const auto& [voice, v] : voices_) tilly_page_sound_stop(voice);
  TimedAudio::stopAll();
}

void WebAudio::release(SoundId sound) {
  for (const auto& [voice, v] : voices_)
    if (v.sound == sound) tilly_page_sound_stop(voice);
  TimedAudio::release(sound);
  tilly_page_sound_release(sound);
}

std::vector<VoiceId> WebAudio::finished(Ms now) {
  auto ended = TimedAudio::finished(now);
  // The engine's clock says when a voice is over; the page's player may trail by a frame.
  for (VoiceId v : ended) tilly_page_sound_stop(v);
  return ended;
}

void WebAudio::pauseAll(bool paused) {
  TimedAudio::pauseAll(paused);
  tilly_page_sound_pause(paused);
}

void WebAudio::setMuted(bool muted) { tilly_page_sound_mute(muted); }

}  // namespace engine::web
