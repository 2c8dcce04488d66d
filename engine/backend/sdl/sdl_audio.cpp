#include "engine/backend/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/backend/sdl_free/sound_file.hpp"
#include "engine/backend/sdl_free/timed_audio.hpp"
#include "engine/core/log.hpp"

namespace engine {

// Static because the mixer's callback gets a channel number and no pointer to a device; two
// devices open at once would mix up their ends.
std::mutex SdlAudio::lock_;
std::vector<int> SdlAudio::ended_;

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
// Longer sounds than this are streamed from their files (the music, 90 s and 1.5 MB of
// MP3, is 13 MB decoded); the effects last a second or two.
constexpr double kStreamedFrom = 10'000;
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
  // With no card the kernel's list says so in its first line. A missing or empty list also leads
  // on to the search for a sound server.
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
  Mix_HookMusicFinished(&SdlAudio::musicDone);
  return a;
}

SdlAudio::~SdlAudio() {
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [id, s] : sounds_) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL_mixer allows no calls to itself from this callback, so it only notes the number.
// Mix_HaltChannel() runs it too, on the caller's thread: never hold lock_ around a halt.
void SdlAudio::channelDone(int channel) {
  std::lock_guard<std::mutex> g(lock_);
  ended_.push_back(channel);
}

void SdlAudio::musicDone() {
  std::lock_guard<std::mutex> g(lock_);
  ended_.push_back(kMusic);
}

SoundId SdlAudio::load(const std::string& path) {
  const auto fileLength = soundLengthOfFile(path);
  if (fileLength && *fileLength > kStreamedFrom) {
    // Opening the stream reads the file's head; what it plays is decoded as it plays.
    if (Mix_Music* music = Mix_LoadMUS(path.c_str())) {
      SoundId id = nextSound_++;
      sounds_[id] = Loaded{nullptr, music, path, *fileLength};
      return id;
    }
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    log::warn("sound: cannot decode " + path + ": " + Mix_GetError());
    return 0;
  }
  SoundId id = nextSound_++;
  double frameBytes = double(outChannels_) * bytesPerSample_;
  sounds_[id] = Loaded{chunk, nullptr, path, chunk->alen / frameBytes * 1000.0 / rate_};
  return id;
}

bool SdlAudio::decodeWhole(Loaded& sound) {
  if (!sound.chunk) sound.chunk = Mix_LoadWAV(sound.path.c_str());
  if (!sound.chunk) log::warn("sound: cannot decode " + sound.path + ": " + Mix_GetError());
  return sound.chunk != nullptr;
}

VoiceId SdlAudio::play(SoundId sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return 0;
  Loaded& loaded = it->second;
  if (loaded.music && !playingMusic_) {
    if (Mix_PlayMusic(loaded.music, 0) != 0) {
      log::info(std::string("sound: cannot stream ") + loaded.path + ": " + Mix_GetError());
      return 0;
    }
    playingMusic_ = loaded.music;
    VoiceId id = nextVoice_++;
    onChannel_[kMusic].push_back(id);
    return id;
  }
  if (!loaded.chunk && !decodeWhole(loaded)) return 0;
  int channel = Mix_PlayChannel(-1, loaded.chunk, 0);
  while (channel < 0 && channels_ < kMostChannels) {
    channels_ = Mix_AllocateChannels(channels_ * 2);
    channel = Mix_PlayChannel(-1, loaded.chunk, 0);
  }
  if (channel < 0) {
    log::info(std::string("sound: no free channel: ") + Mix_GetError());
    return 0;
  }
  VoiceId id = nextVoice_++;
  onChannel_[channel].push_back(id);
  return id;
}

// Halting the music reports its end at once, as halting a channel does.
void SdlAudio::stopAll() {
  Mix_HaltChannel(-1);
  if (playingMusic_) Mix_HaltMusic();
  playingMusic_ = nullptr;
}

// The master volume: every channel at once, with nothing for a new voice to race past;
// the music has a volume of its own.
void SdlAudio::setMuted(bool muted) {
  Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
  Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
}

void SdlAudio::release(SoundId sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return;
  Loaded& loaded = it->second;
  if (loaded.chunk) {
    for (int c = 0; c < channels_; ++c)
      if (Mix_Playing(c) && Mix_GetChunk(c) == loaded.chunk) Mix_HaltChannel(c);
    Mix_FreeChunk(loaded.chunk);
  }
  if (loaded.music) {
    if (playingMusic_ == loaded.music) {
      Mix_HaltMusic();
      playingMusic_ = nullptr;
    }
    Mix_FreeMusic(loaded.music);
  }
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
    // Not when a new stream started after the end of the last one.
    if (c == kMusic && !Mix_PlayingMusic()) playingMusic_ = nullptr;
    auto q = onChannel_.find(c);
    if (q == onChannel_.end() || q->second.empty()) continue;
    out.push_back(q->second.front());
    q->second.pop_front();
  }
  return out;
}

// Counts a voice until finished() has handed it out, even if its sound is already over.
size_t SdlAudio::playing() const {
  size_t n = 0;
  for (const auto& [c, q] : onChannel_) n += q.size();
  return n;
}

void SdlAudio::pauseAll(bool paused) {
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

Ms SdlAudio::length(SoundId sound) const {
  auto it = sounds_.find(sound);
  return it == sounds_.end() ? 0 : it->second.length;
}

}  // namespace engine
