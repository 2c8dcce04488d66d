/*
 * Judges a file by its extension and a few small reads instead of decoding it. assetProblem first
 * settles with the file system that the path leads to a regular file with bytes in it, then hands
 * pictures to pngProblem or jpegProblem and sounds to soundLengthOfFile. The picture checkers
 * share one open stream, which readAt moves to wherever they need to look. An empty string means
 * no fault, and the first fault found ends the check. A file with another extension passes once it
 * exists and is not empty.
 */
#include "engine/backend/sdl_free/asset_check.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/backend/sdl_free/sound_file.hpp"

namespace engine {
namespace {

std::string lowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

using Bytes = std::vector<uint8_t>;

// `n` bytes of the file from `offset` (negative: from the end); fewer when it is shorter.
Bytes readAt(std::ifstream& in, std::streamoff offset, size_t n) {
  Bytes b(n);
  // An earlier read that ran past the end leaves the stream in a failed state, in which seekg
  // would do nothing.
  in.clear();
  in.seekg(offset, offset < 0 ? std::ios::end : std::ios::beg);
  // Seeking back further than the file is long fails here, so a file too short for the requested
  // tail gives no bytes.
  if (!in) return {};
  in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(n));
  b.resize(static_cast<size_t>(in.gcount()));
  return b;
}

uint32_t bigEndian(const uint8_t* p, int n) {
  uint32_t v = 0;
  // Earlier bytes move up by eight bits each turn: 0x01, 0x02 gives 0x0102, which is 258. More
  // than four bytes would push the first ones out of the result.
  for (int i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

// The signature, then the first chunk, IHDR, with the size; the last chunk is IEND.
std::string pngProblem(std::ifstream& in) {
  static constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::array<uint8_t, 12> kEnd{0,   0,   0,    0,    'I',  'E',
                                                'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  // These 24 bytes are the signature (8), the chunk length (4), its type at 12, the width at 16
  // and the height at 20.
  const Bytes head = readAt(in, 0, 24);
  if (head.size() < 24 || std::memcmp(head.data(), kSignature.data(), 8) != 0 ||
      std::memcmp(&head[12], "IHDR", 4) != 0)
    return "is not a PNG picture";
  if (bigEndian(&head[16], 4) == 0 || bigEndian(&head[20], 4) == 0) return "has no pixels";
  // IEND carries no data, so its length, type and checksum are the same twelve bytes in every PNG
  // and can be compared whole.
  const Bytes tail = readAt(in, -static_cast<std::streamoff>(kEnd.size()), kEnd.size());
  if (tail.size() != kEnd.size() || std::memcmp(tail.data(), kEnd.data(), kEnd.size()) != 0)
    return "is cut short (its PNG end is missing)";
  return "";
}

// The start of image, segments up to a frame header with the size, and the end of image.
std::string jpegProblem(std::ifstream& in, uintmax_t fileSize) {
  const Bytes start = readAt(in, 0, 3);
  if (start.size() < 3 || start[0] != 0xFF || start[1] != 0xD8 || start[2] != 0xFF)
    return "is not a JPEG picture";
  // Walk the segments' headers (marker, length) to the frame header: a few reads.
  std::streamoff at = 2;
  for (;;) {
    // Nine bytes reach just far enough into a frame header: marker (2), length (2), sample
    // precision (1), height at 5 and width at 7. Other segments need only the first four, so a
    // shorter read is accepted until a frame is recognised.
    const Bytes seg = readAt(in, at, 9);
    if (seg.size() < 4 || seg[0] != 0xFF) return "is cut short (its JPEG header is incomplete)";
    const uint8_t marker = seg[1];
    // C4, C8 and CC lie within the range of frame markers but do not start a frame.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (seg.size() < 9) return "is cut short (its JPEG header is incomplete)";
      if (bigEndian(&seg[5], 2) == 0 || bigEndian(&seg[7], 2) == 0) return "has no pixels";
      break;
    }
    if (marker == 0xD9 || marker == 0xDA) return "has no JPEG frame header";
    // The length counts its own two bytes but not the marker's two: from 2, a length of 16 leads
    // to 20. Even a length of 0 moves on by two, so the walk ends.
    at += 2 + bigEndian(&seg[2], 2);
    if (static_cast<uintmax_t>(at) >= fileSize)
      return "is cut short (its JPEG header is incomplete)";
  }
  // Encoders end with the end-of-image marker; some pad a few bytes after it.
  const Bytes tail =
      readAt(in, -static_cast<std::streamoff>(std::min<uintmax_t>(fileSize, 16)), 16);
  for (size_t i = tail.size(); i >= 2; --i)
    if (tail[i - 2] == 0xFF && tail[i - 1] == 0xD9) return "";
  return "is cut short (its JPEG end is missing)";
}

}  // namespace

std::string assetProblem(const std::string& path) {
  std::error_code ec;
  // Links are followed, so a link is judged by the file it points to.
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return "missing";
  if (!std::filesystem::is_regular_file(status)) return "is not a file";
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) return "is empty";
  const std::string ext = lowerExtension(path);
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    return ext == ".png" ? pngProblem(in) : jpegProblem(in, size);
  }
  if (ext == ".wav" || ext == ".mp3" || ext == ".ogg" || ext == ".opus") {
    auto length = soundLengthOfFile(path);
    if (!length || *length <= 0) return "is not a sound we can play";
  }
  return "";
}

std::vector<std::string> assetProblems(const std::vector<std::string>& paths) {
  std::vector<std::string> problems;
  problems.reserve(paths.size());
  for (const auto& p : paths) problems.push_back(assetProblem(p));
  return problems;
}

}  // namespace engine
