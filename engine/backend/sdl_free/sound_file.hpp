// How long a sound file plays, read from the file itself without decoding it: WAV from
// its header, MP3 by its frames (or its Xing/Info header), Ogg Vorbis and Opus from the
// last page's granule position.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Length in ms; nothing when the bytes are no sound of a kind we read.
std::optional<double> soundLengthOfBytes(const std::vector<uint8_t>& bytes);
std::optional<double> soundLengthOfFile(const std::string& path);

}  // namespace engine
