// Sound lengths read from the files themselves: what the headless clock and the silent
// fallback end voices by.
#include "engine/backend/sdl_free/sound_file.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void tag(Bytes& b, const char* t) { b.insert(b.end(), t, t + std::strlen(t)); }

// A PCM wave file; `extra` adds a chunk before the data, as some editors write.
Bytes wav(int rate, int channels, int bits, uint32_t frames, bool extra = false,
          bool oddExtra = false) {
  Bytes data(frames * channels * (bits / 8), 0);
  Bytes b;
  tag(b, "RIFF");
  put32(b, 0);  // a wrong RIFF size must not matter
  tag(b, "WAVE");
  if (extra) {
    tag(b, "LIST");
    put32(b, oddExtra ? 3 : 4);
    tag(b, oddExtra ? "abc" : "abcd");
    if (oddExtra) b.push_back(0);  // odd chunks are padded to even
  }
  tag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);
  put16(b, static_cast<uint16_t>(channels));
  put32(b, static_cast<uint32_t>(rate));
  put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
  put16(b, static_cast<uint16_t>(channels * bits / 8));
  put16(b, static_cast<uint16_t>(bits));
  tag(b, "data");
  put32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz, stereo: 417 bytes, 1152 samples each.
Bytes mp3(int frames, bool id3, bool junk) {
  Bytes b;
  if (id3) {
    tag(b, "ID3");
    b.insert(b.end(), {4, 0, 0, 0, 0, 1, 0});  // version, flags, size 128 (syncsafe)
    b.resize(b.size() + 128, 0);
  }
  if (junk)
    b.insert(b.end(), {0xFF, 0xE0, 0x12, 0x34});  // looks like a header, is not followed by one
  for (int i = 0; i < frames; ++i) {
    b.insert(b.end(), {0xFF, 0xFB, 0x90, 0x00});
    b.resize(b.size() + 417 - 4, 0);
  }
  tag(b, "TAG");
  b.resize(b.size() + 125, 0);
  return b;
}

// An Ogg Vorbis stream reduced to what the length needs: the first page with the
// identification header and a last page with the final granule position.
Bytes ogg(uint32_t rate, uint64_t granule) {
  auto page = [](Bytes& b, uint64_t gp, const Bytes& packet) {
    tag(b, "OggS");
    b.push_back(0);
    b.push_back(0);
    put32(b, static_cast<uint32_t>(gp));
    put32(b, static_cast<uint32_t>(gp >> 32));
    put32(b, 1);  // serial
    put32(b, 0);  // sequence
    put32(b, 0);  // crc
    b.push_back(1);
    b.push_back(static_cast<uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
  };
  Bytes id;
  id.push_back(1);
  tag(id, "vorbis");
  put32(id, 0);
  id.push_back(2);
  put32(id, rate);
  id.resize(30, 0);
  Bytes b;
  page(b, 0, id);
  page(b, granule / 2, Bytes(40, 7));
  page(b, granule, Bytes(40, 7));
  return b;
}

TEST(SoundFile, LengthsComeFromTheFile) {
  const struct {
    const char* name;
    Bytes bytes;
    double ms;
  } cases[] = {
      {"wav 44.1 kHz 16-bit stereo", wav(44100, 2, 16, 44100), 1000},
      {"wav 22.05 kHz 8-bit mono", wav(22050, 1, 8, 11025), 500},
      {"wav 48 kHz with an extra chunk", wav(48000, 2, 16, 4800, true), 100},
      {"wav with an odd extra chunk", wav(48000, 1, 16, 480, true, true), 10},
      {"mp3 frames", mp3(100, false, false), 100 * 1152 * 1000.0 / 44100},
      {"mp3 after a tag and junk", mp3(38, true, true), 38 * 1152 * 1000.0 / 44100},
      {"ogg vorbis", ogg(44100, 88200), 2000},
  };
  for (const auto& c : cases) {
    auto ms = soundLengthOfBytes(c.bytes);
    ASSERT_TRUE(ms) << c.name;
    EXPECT_NEAR(*ms, c.ms, 0.01) << c.name;
  }
}

TEST(SoundFile, ACutWaveFileIsAsLongAsWhatItHolds) {
  Bytes b = wav(10000, 1, 16, 10000);
  b.resize(b.size() - 10000);  // half the data gone
  EXPECT_NEAR(*soundLengthOfBytes(b), 500, 0.01);
}

TEST(SoundFile, WhatIsNoSoundHasNoLength) {
  const Bytes cases[] = {
      {},
      Bytes(1000, 0),
      Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
      Bytes{'O', 'g', 'g', 'S'},
      Bytes{0xFF, 0xFB, 0x90, 0x00},  // a lone header
      Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13},
  };
  for (const auto& bytes : cases) EXPECT_FALSE(soundLengthOfBytes(bytes)) << bytes.size();
  EXPECT_FALSE(soundLengthOfFile("/nonexistent/sound.wav"));
}

// The game's own sounds, made by the art generator: the length read from the file is the
// length the mixer decodes, to within one MP3 frame and the encoder's padding.
TEST(SoundFile, TheGamesSoundsAreAsLongAsTheMixerPlaysThem) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  for (const char* name : {"sounds/Audiologo.mp3", "clicksound.wav", "kids01.wav"}) {
    const std::string path = std::string(TILLY_ASSET_DIR) + "/" + name;
    auto ms = soundLengthOfFile(path);
    ASSERT_TRUE(ms) << name;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
    const double decoded =
        chunk->alen / (channels * SDL_AUDIO_BITSIZE(format) / 8.0) * 1000.0 / rate;
    Mix_FreeChunk(chunk);
    EXPECT_NEAR(*ms, decoded, 60) << name;
    EXPECT_GT(*ms, 50) << name;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace engine
