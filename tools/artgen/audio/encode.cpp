/*
 * Turns a finished Audio into a file on disk. The WAV writer emits the header and samples byte by
 * byte, and the MP3 writer reuses it for a temporary stereo WAV that the external lame program
 * then encodes. Failures are reported as exceptions, so a caller sees a normal return as success.
 */
#include "audio/encode.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "core/raster.hpp"

extern char** environ;

namespace artgen {
namespace {

// Bytes go out low one first, as WAV requires, whatever the byte order of the machine.
void put16(std::ofstream& f, int v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff),
                              static_cast<unsigned char>((v >> 8) & 0xff)};
  f.write(reinterpret_cast<const char*>(b), 2);
}
void put32(std::ofstream& f, unsigned v) {
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>((v >> (8 * i)) & 0xff);
    f.write(&c, 1);
  }
}
// Clamping precedes scaling, so an overshoot such as 1.2 becomes 32767 instead of wrapping to a
// negative sample.
int toPcm(float v) { return int(std::lround(std::clamp(double(v), -1.0, 1.0) * 32767)); }

}  // namespace

void writeWav(const Audio& a, const std::string& path, bool stereo) {
  makeParentDirs(path);
  std::ofstream f(path, std::ios::binary);
  const unsigned channels = stereo ? 2 : 1;
  const unsigned bytes = unsigned(a.size()) * channels * 2;
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header gives 36 plus the data. One
  // second of stereo at 44100 Hz has 176400 data bytes, so 176436 is written.
  put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, int(channels));
  put32(f, unsigned(a.rate));
  put32(f, unsigned(a.rate) * channels * 2);
  put16(f, int(channels * 2));
  put16(f, 16);
  f.write("data", 4);
  put32(f, bytes);
  for (size_t i = 0; i < a.size(); ++i) {
    if (stereo) {
      put16(f, toPcm(a.left[i]));
      put16(f, toPcm(a.right[i]));
    } else {
      put16(f, toPcm(0.5f * (a.left[i] + a.right[i])));
    }
  }
  // Stream errors stick, so one test here catches a failed open as well as earlier failed writes.
  if (!f) throw std::runtime_error("cannot write " + path);
}

void writeMp3(const Audio& a, const std::string& path) {
  makeParentDirs(path);
  const std::string wav = path + ".in.wav";
  writeWav(a, wav, true);
  // No ID3 tag and no replay-gain analysis: nothing in the file depends on when it was made.
  std::vector<std::string> args = {"lame", "--quiet", "--noreplaygain", "-q", "2",
                                   "-b",   "160",     "--cbr",          wav,  path};
  std::vector<char*> argv;
  // The pointers refer into the strings of args, which must stay unchanged until lame has been
  // started.
  for (auto& s : args) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0) {
    std::filesystem::remove(wav);
    throw std::runtime_error("cannot start lame (Debian package lame)");
  }
  int status = 0;
  // Lame reads the temporary WAV while it runs, so the file may be removed only after this wait.
  waitpid(pid, &status, 0);
  std::filesystem::remove(wav);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("lame failed on " + path);
  }
}

}  // namespace artgen
