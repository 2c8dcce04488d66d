// Sound on Web Audio. Time is kept as the desktop's silent device keeps it (each voice
// ends after its file's real length, on the engine's clock), so completion calls come at
// the same frames with or without speakers; the page plays the voices it may play.
// Browsers let a page sound only after the first touch: until then, or without Web Audio,
// play is silent with the real lengths kept.
//
// Implements every AudioDevice call; the page decodes each file once, when it is loaded.
#pragma once
#include "engine/backend/sdl_free/timed_audio.hpp"

namespace engine::web {

class WebAudio final : public TimedAudio {
 public:
  SoundId load(const std::string& path) override;
  VoiceId play(SoundId sound) override;
  void stopAll() override;
  void release(SoundId sound) override;
  std::vector<VoiceId> finished(Ms now) override;
  void pauseAll(bool paused) override;
  void setMuted(bool muted) override;
};

}  // namespace engine::web
