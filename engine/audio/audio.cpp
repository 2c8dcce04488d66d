#include "engine/audio/audio.hpp"

#include "engine/core/asset_files.hpp"
#include "engine/core/log.hpp"

namespace engine {

Sound Audio::load(const std::string& name) {
  const SoundId id = device_.load(files_.path(name));
  if (!id) {
    log::warn("cannot load sound \"" + name + "\" (" + files_.path(name) + ")");
    return Sound{0, name};
  }
  names_[id] = name;
  return Sound{id, name};
}

void Audio::play(const Sound& sound, std::function<void()> onComplete) {
  if (!sound) return;
  const VoiceId voice = device_.play(sound.id);
  if (onPlay) onPlay(sound.name);
  if (!voice) {
    log::warn("cannot play sound \"" + sound.name + "\"");
    // Treated as a sound that ended at once, so what waits for it still goes on.
    if (onComplete) unplayable_.push_back({sound.id, currentOwner, std::move(onComplete)});
    return;
  }
  voices_[voice] = Voice{sound.id, currentOwner, std::move(onComplete)};
}

void Audio::setMuted(bool muted) {
  muted_ = muted;
  device_.setMuted(muted);
}

void Audio::stopAll() {
  voices_.clear();  // their completions never run
  unplayable_.clear();
  device_.stopAll();
}

void Audio::release(Sound& sound) {
  if (!sound) return;
  std::erase_if(voices_, [&](const auto& v) { return v.second.sound == sound.id; });
  std::erase_if(unplayable_, [&](const Voice& v) { return v.sound == sound.id; });
  device_.release(sound.id);
  names_.erase(sound.id);
  sound.id = 0;
}

void Audio::update(Ms now) {
  std::vector<Voice> done;
  done.swap(unplayable_);
  for (VoiceId v : device_.finished(now)) {
    auto it = voices_.find(v);
    if (it == voices_.end()) continue;  // stopped, released or never ours
    done.push_back(std::move(it->second));
    voices_.erase(it);
  }
  for (auto& v : done) {
    if (!v.onComplete) continue;
    if (runAs)
      runAs(v.owner, v.onComplete);
    else
      v.onComplete();
  }
}

std::map<OwnerId, size_t> Audio::voicesByOwner() const {
  std::map<OwnerId, size_t> out;
  for (const auto& [id, v] : voices_) ++out[v.owner];
  return out;
}

std::map<OwnerId, size_t> Audio::completionsByOwner() const {
  std::map<OwnerId, size_t> out;
  for (const auto& [id, v] : voices_)
    if (v.onComplete) ++out[v.owner];
  for (const auto& v : unplayable_) ++out[v.owner];
  return out;
}

void Audio::cancelOwnedBy(OwnerId owner) {
  for (auto& [id, v] : voices_)
    if (v.owner == owner) v.onComplete = nullptr;
  std::erase_if(unplayable_, [&](const Voice& v) { return v.owner == owner; });
}

}  // namespace engine
