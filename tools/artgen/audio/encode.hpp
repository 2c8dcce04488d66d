// Writing sounds: 16-bit PCM wave files, and MP3 through Debian's lame encoder.
#pragma once
#include <string>

#include "audio/synth.hpp"

namespace artgen {

void writeWav(const Audio& a, const std::string& path, bool stereo);
// Encodes with lame at a fixed bit rate; lame is started with an argument vector.
void writeMp3(const Audio& a, const std::string& path);

}  // namespace artgen
