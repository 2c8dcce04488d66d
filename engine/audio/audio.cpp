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
  } else {
    voices_[voice] = Voice{sound.id, owners_.current()};
  }
  if (!onComplete) return;
  auto c = std::make_shared<Completion>();
  c->voice = voice;
  c->sound = sound.id;
  c->fn = std::move(onComplete);
  completions_.add(std::move(c));
}

void Audio::setMuted(bool muted) {
  muted_ = muted;
  device_.setMuted(muted);
}

void Audio::stopAll() {
  voices_.clear();
  completions_.cancelAll();  // they never run
  device_.stopAll();
}

void Audio::release(Sound& sound) {
  if (!sound) return;
  std::erase_if(voices_, [&](const auto& v) { return v.second.sound == sound.id; });
  completions_.cancelIf([&](const Completion& c) { return c.sound == sound.id; });
  device_.release(sound.id);
  names_.erase(sound.id);
  sound.id = 0;
}

void Audio::update(Ms now) {
  // What could not play first, then the voices in the order the device ended them; a
  // completion added while these run waits for the next update.
  std::vector<std::shared_ptr<Completion>> due;
  std::vector<std::shared_ptr<Completion>> waiting = completions_.live();
  for (const auto& c : waiting)
    if (c->voice == 0) due.push_back(c);
  for (VoiceId v : device_.finished(now)) {
    if (!voices_.erase(v)) continue;  // stopped, released or never ours
    for (const auto& c : waiting)
      if (c->voice == v) due.push_back(c);
  }
  for (const auto& c : due) {
    if (!c->live()) continue;
    c->done = true;
    auto fn = std::move(c->fn);
    completions_.call(*c, fn);
  }
  completions_.prune();
}

std::map<OwnerId, size_t> Audio::voicesByOwner() const {
  std::map<OwnerId, size_t> out;
  for (const auto& [id, v] : voices_) ++out[v.owner];
  return out;
}

}  // namespace engine
