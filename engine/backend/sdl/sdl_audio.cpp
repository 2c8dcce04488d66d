#include "engine/backend/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/backend/sdl_free/timed_audio.hpp"
#include "engine/core/log.hpp"

namespace engine {

std::mutex SdlAudio::lock_;
std::vector<int> SdlAudio::ended_;

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
}  // namespace

namespace {

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// No card in the kernel's list and no sound server to talk to: trying would only fill the
// terminal with the sound library's complaints before failing.
bool nothingToPlayOn() {
  if (std::getenv("SDL_AUDIODRIVER")) return false;  // asked for by name: let it try
  // Without the kernel's sound layer there is no list at all.
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos)
    return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string dir = runtime && *runtime ? runtime : "/run/user/" + std::to_string(getuid());
  return !exists(dir + "/pulse/native") && !exists(dir + "/pipewire-0") &&
         !std::getenv("PULSE_SERVER");
}

}  // namespace

std::unique_ptr<AudioDevice> openAudio() {
  if (nothingToPlayOn()) {
    log::warn("sound: this computer has no sound card; the game plays on without sound");
    return std::make_unique<TimedAudio>();
  }
  std::string why;
  if (auto mixer = SdlAudio::open(&why)) return mixer;
  log::warn("sound: " + why + "; the game plays on without sound");
  return std::make_unique<TimedAudio>();
}

std::unique_ptr<SdlAudio> SdlAudio::open(std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why) *why = std::string("no audio driver (") + SDL_GetError() + ")";
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (why) *why = std::string("no sound device (") + Mix_GetError() + ")";
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudio> a(new SdlAudio());
  Uint16 format = 0;
  Mix_QuerySpec(&a->rate_, &format, &a->outChannels_);
  a->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  a->channels_ = Mix_AllocateChannels(kFirstChannels);
  {
    std::lock_guard<std::mutex> g(lock_);
    ended_.clear();
  }
  Mix_ChannelFinished(&SdlAudio::channelDone);
  return a;
}

SdlAudio::~SdlAudio() {
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [id, s] : sounds_) Mix_FreeChunk(s.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::channelDone(int channel) {
  std::lock_guard<std::mutex> g(lock_);
  ended_.push_back(channel);
}

SoundId SdlAudio::load(const std::string& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    log::warn("sound: cannot decode " + path + ": " + Mix_GetError());
    return 0;
  }
  SoundId id = nextSound_++;
  double frameBytes = double(outChannels_) * bytesPerSample_;
  sounds_[id] = Loaded{chunk, chunk->alen / frameBytes * 1000.0 / rate_};
  return id;
}

VoiceId SdlAudio::play(SoundId sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return 0;
  int channel = Mix_PlayChannel(-1, it->second.chunk, 0);
  while (channel < 0 && channels_ < kMostChannels) {
    channels_ = Mix_AllocateChannels(channels_ * 2);
    channel = Mix_PlayChannel(-1, it->second.chunk, 0);
  }
  if (channel < 0) {
    log::info(std::string("sound: no free channel: ") + Mix_GetError());
    return 0;
  }
  VoiceId id = nextVoice_++;
  onChannel_[channel].push_back(id);
  return id;
}

void SdlAudio::stopAll() { Mix_HaltChannel(-1); }

// The master volume: every channel at once, with nothing for a new voice to race past.
void SdlAudio::setMuted(bool muted) { Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

void SdlAudio::release(SoundId sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return;
  for (int c = 0; c < channels_; ++c)
    if (Mix_Playing(c) && Mix_GetChunk(c) == it->second.chunk) Mix_HaltChannel(c);
  Mix_FreeChunk(it->second.chunk);
  sounds_.erase(it);
}

std::vector<VoiceId> SdlAudio::finished(Ms) {
  std::vector<int> channels;
  {
    std::lock_guard<std::mutex> g(lock_);
    channels.swap(ended_);
  }
  std::vector<VoiceId> out;
  for (int c : channels) {
    auto q = onChannel_.find(c);
    if (q == onChannel_.end() || q->second.empty()) continue;
    out.push_back(q->second.front());
    q->second.pop_front();
  }
  return out;
}

size_t SdlAudio::playing() const {
  size_t n = 0;
  for (const auto& [c, q] : onChannel_) n += q.size();
  return n;
}

void SdlAudio::pauseAll(bool paused) {
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

Ms SdlAudio::length(SoundId sound) const {
  auto it = sounds_.find(sound);
  return it == sounds_.end() ? 0 : it->second.length;
}

}  // namespace engine
