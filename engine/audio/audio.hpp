// Sounds: load, play (several voices of one sound at once), completion calls, stop all,
// release. The device is a backend (SDL_mixer, or the headless recorder).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/tasks.hpp"
#include "engine/core/types.hpp"

namespace engine {

class AssetFiles;

using SoundId = uint32_t;  // 0 = none
using VoiceId = uint32_t;  // 0 = none

// What a backend implements. Completion is reported by polling: finished() returns the
// voices that ended since the last call (ended by themselves or by stopAll).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual SoundId load(const std::string& path) = 0;  // 0 when it cannot be decoded
  virtual VoiceId play(SoundId sound) = 0;            // 0 when it cannot play
  virtual void stopAll() = 0;
  virtual void release(SoundId sound) = 0;
  virtual std::vector<VoiceId> finished(Ms now) = 0;
  virtual size_t playing() const = 0;
  // Pauses and resumes every voice (the window was hidden).
  virtual void pauseAll(bool paused) = 0;
  // Length of a loaded sound, ms.
  virtual Ms length(SoundId sound) const = 0;
  // The engine's clock (ms since start), for devices that keep time themselves: a voice
  // started inside a frame starts at that frame's time.
  virtual void setClock(std::function<Ms()> now) { (void)now; }
  // Silences every voice, playing and to come, without stopping any: a muted voice still
  // ends after its sound's length. Devices that make no sound need not do anything.
  virtual void setMuted(bool muted) { (void)muted; }
};

// A loaded sound as the game holds it.
struct Sound {
  SoundId id = 0;
  std::string name;  // the game's name, such as "sounds/Ingame.mp3"
  explicit operator bool() const { return id != 0; }
};

class Audio {
 public:
  Audio(AudioDevice& device, AssetFiles& files, Owners& owners)
      : device_(device), files_(files), owners_(owners), completions_(owners) {}
  Sound load(const std::string& name);
  // Plays once; onComplete runs when the sound has finished (not when stopped by stopAll
  // or released), as the owner that played it. Reports a "sound" event with the game's
  // name. A sound the device cannot play is reported too and completes at the next update.
  void play(const Sound& sound, std::function<void()> onComplete = nullptr);
  void stopAll();
  void release(Sound& sound);  // stops its voices; the handle becomes empty
  void update(Ms now);         // delivers completions; once a frame
  size_t playing() const { return device_.playing(); }
  size_t loaded() const { return names_.size(); }
  // The parents' sound switch: while muted, sounds play silently and keep their lengths,
  // so what waits for a sound to end waits as before.
  void setMuted(bool muted);
  bool muted() const { return muted_; }

  std::function<void(const std::string& name)> onPlay;  // the automation's "sound" event
  // Drops the owner's completions; its voices play on to their end.
  void cancelOwnedBy(OwnerId owner) { completions_.cancelOwnedBy(owner); }
  // Voices still playing and completions still to come, by the owner that played them
  // (for the leak checks).
  std::map<OwnerId, size_t> voicesByOwner() const;
  std::map<OwnerId, size_t> completionsByOwner() const { return completions_.pendingByOwner(); }

 private:
  struct Voice {
    SoundId sound;
    OwnerId owner;
  };
  // What runs when a voice ends; voice 0: the sound could not play, and it runs at the
  // next update.
  struct Completion : Task {
    VoiceId voice = 0;
    SoundId sound = 0;
    std::function<void()> fn;
  };
  AudioDevice& device_;
  AssetFiles& files_;
  Owners& owners_;
  std::map<SoundId, std::string> names_;
  std::map<VoiceId, Voice> voices_;
  TaskList<Completion> completions_;
  bool muted_ = false;
};

}  // namespace engine
