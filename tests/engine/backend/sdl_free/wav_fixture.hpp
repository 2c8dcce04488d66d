// Tiny silent WAV files of a chosen length, written for a test and removed after it.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

class WavFiles {
 public:
  WavFiles() {
    char pattern[] = "/tmp/tilly-wav-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  ~WavFiles() { std::filesystem::remove_all(dir_); }
  // A 44.1 kHz 16-bit stereo file of `ms` milliseconds.
  std::string make(const std::string& name, int ms) {
    const uint32_t frames = static_cast<uint32_t>(44100LL * ms / 1000);
    const uint32_t bytes = frames * 4;
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    put(36 + bytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(44100, 4);
    put(44100 * 4, 4);
    put(4, 2);
    put(16, 2);
    tag("data");
    put(bytes, 4);
    b.resize(b.size() + bytes, 0);
    std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return path;
  }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace engine::testing
