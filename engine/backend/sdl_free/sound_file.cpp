#include "engine/backend/sdl_free/sound_file.hpp"

#include <cstring>
#include <fstream>

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

uint32_t le32(const Bytes& b, size_t i) {
  return uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 |
         uint32_t(b[i + 3]) << 24;
}
uint16_t le16(const Bytes& b, size_t i) { return uint16_t(b[i] | b[i + 1] << 8); }
uint32_t be32(const Bytes& b, size_t i) {
  return uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 |
         uint32_t(b[i + 3]);
}
bool tagAt(const Bytes& b, size_t i, const char* tag) {
  size_t n = std::strlen(tag);
  return i + n <= b.size() && std::memcmp(b.data() + i, tag, n) == 0;
}

std::optional<double> wavLength(const Bytes& b) {
  if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return std::nullopt;
  uint32_t byteRate = 0;
  size_t i = 12;
  while (i + 8 <= b.size()) {
    uint32_t size = le32(b, i + 4);
    size_t body = i + 8;
    if (tagAt(b, i, "fmt ") && size >= 16 && body + 16 <= b.size()) {
      byteRate = le32(b, body + 8);
    } else if (tagAt(b, i, "data")) {
      if (byteRate == 0) return std::nullopt;
      // A streamed or cut file may claim more data than it holds: the file decides.
      uint64_t held = b.size() - body;
      uint64_t data = size == 0xFFFFFFFF || size > held ? held : size;
      return data * 1000.0 / byteRate;
    }
    i = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

// One MPEG audio frame header, when the four bytes at i are one.
struct MpegFrame {
  int version;  // 1, 2, or 25 (2.5)
  int layer;    // 1..3
  int sampleRate;
  int samples;   // per frame
  size_t bytes;  // frame length
  bool mono;
};

std::optional<MpegFrame> mpegFrameAt(const Bytes& b, size_t i) {
  if (i + 4 > b.size()) return std::nullopt;
  uint32_t h = be32(b, i);
  if ((h & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;
  int v = (h >> 19) & 3, l = (h >> 17) & 3, br = (h >> 12) & 15, sr = (h >> 10) & 3,
      pad = (h >> 9) & 1;
  if (v == 1 || l == 0 || br == 0 || br == 15 || sr == 3) return std::nullopt;
  MpegFrame f{};
  f.version = v == 3 ? 1 : v == 2 ? 2 : 25;
  f.layer = 4 - l;
  static const int kRates[3][3] = {
      {44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
  f.sampleRate = kRates[f.version == 1 ? 0 : f.version == 2 ? 1 : 2][sr];
  static const int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  int kbps = kBitrates[f.version == 1 ? 0 : 1][f.layer - 1][br];
  if (f.layer == 1) {
    f.samples = 384;
    f.bytes = (12 * kbps * 1000 / f.sampleRate + pad) * 4;
  } else {
    f.samples = (f.layer == 3 && f.version != 1) ? 576 : 1152;
    f.bytes = f.samples / 8 * kbps * 1000 / f.sampleRate + pad;
  }
  f.mono = ((h >> 6) & 3) == 3;
  return f.bytes >= 4 ? std::optional(f) : std::nullopt;
}

std::optional<double> mp3Length(const Bytes& b) {
  size_t i = 0;
  // ID3v2 tags (there may be more than one) before the audio.
  while (tagAt(b, i, "ID3") && i + 10 <= b.size()) {
    size_t size = (b[i + 6] & 0x7F) << 21 | (b[i + 7] & 0x7F) << 14 | (b[i + 8] & 0x7F) << 7 |
                  (b[i + 9] & 0x7F);
    i += 10 + size + ((b[i + 5] & 0x10) ? 10 : 0);
  }
  // The first frame is the one followed by another where its length says: a lone 0xFFE
  // pattern inside junk is not enough.
  std::optional<MpegFrame> first;
  for (; i + 4 <= b.size(); ++i) {
    auto f = mpegFrameAt(b, i);
    if (!f) continue;
    auto next = mpegFrameAt(b, i + f->bytes);
    if (i + f->bytes == b.size() ||
        (next && next->sampleRate == f->sampleRate && next->layer == f->layer)) {
      first = f;
      break;
    }
  }
  if (!first) return std::nullopt;
  // A Xing/Info (or VBRI) header in the first frame counts the frames for us.
  size_t side = first->version == 1 ? (first->mono ? 17 : 32) : (first->mono ? 9 : 17);
  size_t xing = i + 4 + side;
  if ((tagAt(b, xing, "Xing") || tagAt(b, xing, "Info")) && xing + 12 <= b.size() &&
      (be32(b, xing + 4) & 1)) {
    uint32_t frames = be32(b, xing + 8);
    return double(frames) * first->samples * 1000.0 / first->sampleRate;
  }
  if (tagAt(b, i + 36, "VBRI") && i + 36 + 18 <= b.size()) {
    uint32_t frames = be32(b, i + 36 + 14);
    return double(frames) * first->samples * 1000.0 / first->sampleRate;
  }
  uint64_t samples = 0;
  while (i + 4 <= b.size()) {
    auto f = mpegFrameAt(b, i);
    if (!f || f->sampleRate != first->sampleRate || f->layer != first->layer) {
      if (tagAt(b, i, "TAG") || tagAt(b, i, "APETAGEX") || tagAt(b, i, "LYRICS")) break;
      ++i;  // junk between frames: look for the next frame
      continue;
    }
    if (i + f->bytes > b.size()) break;  // a cut last frame
    samples += f->samples;
    i += f->bytes;
  }
  if (samples == 0) return std::nullopt;
  return samples * 1000.0 / first->sampleRate;
}

std::optional<double> oggLength(const Bytes& b) {
  if (!tagAt(b, 0, "OggS") || b.size() < 28) return std::nullopt;
  // The first page's packet names the codec and its sample rate.
  size_t segments = b[26];
  size_t packet = 27 + segments;
  double rate = 0;
  uint64_t preSkip = 0;
  if (tagAt(b, packet, "\x01vorbis") && packet + 16 <= b.size()) {
    rate = le32(b, packet + 12);
  } else if (tagAt(b, packet, "OpusHead") && packet + 12 <= b.size()) {
    rate = 48000;
    preSkip = le16(b, packet + 10);
  }
  if (rate <= 0) return std::nullopt;
  for (size_t i = b.size() >= 27 ? b.size() - 27 : 0;; --i) {
    if (tagAt(b, i, "OggS") && i + 14 <= b.size()) {
      uint64_t granule = uint64_t(le32(b, i + 6)) | uint64_t(le32(b, i + 10)) << 32;
      if (granule != UINT64_MAX) return (granule > preSkip ? granule - preSkip : 0) * 1000.0 / rate;
    }
    if (i == 0) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> soundLengthOfBytes(const Bytes& bytes) {
  if (tagAt(bytes, 0, "RIFF")) return wavLength(bytes);
  if (tagAt(bytes, 0, "OggS")) return oggLength(bytes);
  return mp3Length(bytes);
}

std::optional<double> soundLengthOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // The whole file in one read: taken a character at a time, the game's dozen sounds held
  // its start-up for several milliseconds.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  Bytes bytes(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return soundLengthOfBytes(bytes);
}

}  // namespace engine
