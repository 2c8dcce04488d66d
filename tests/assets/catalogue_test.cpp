// The asset catalogue: every picture and sound the game names ships after the build, at
// its size, in the form the game needs; the balloon atlas agrees with its frame records;
// and the generator makes the same bytes every time.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "artgen_location.hpp"
#include "balloonframes@2x.hpp"
#include "engine/display/twins.hpp"
#include "game/shared/asset_manifest.hpp"
#include "pixels.hpp"

// Compares the shipped asset files with the manifest, the atlas's frame records and tables of
// expected values. Pictures are decoded through load; bytes gives raw file contents, and readWave
// and mp3Seconds parse the sound formats out of those. These three readers report trouble as an
// empty or zero result, not an error, so the tests lean on lower bounds and on checks such as the
// bit depth to notice it. The tests share no state and need no order among themselves. The last
// one starts the generator as a child process, twice, and compares the two output trees with each
// other and with the build's assets.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using assets_test::kAssets;
using assets_test::load;
using assets_test::Pixels;

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// into it.
std::vector<std::uint8_t> bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test must come first: with a tail longer than the string the unsigned subtraction
  // would wrap round.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Builds the list of files each manifest entry should have, then checks size and format of each,
// and last that no twin above the largest exists.
TEST(Catalogue, EveryPictureShipsAtItsSizeWithEveryTwin) {
  int pictures = 0;
  for (const auto& spec : tilly::assetManifest()) {
    if (tilly::isSound(spec)) continue;
    ++pictures;
    struct Want {
      std::string file;
      int w, h;
    };
    std::vector<Want> wants;
    // A name that carries "@2x" is its own smallest twin.
    const bool atlas = spec.name == "balloonframes@2x.png";  // its own ladder of twins
    const int base = engine::twins::factorOf(spec.name);
    const int largest = tilly::largestTwin(spec);
    // Keeps the factors from the name's own up to the largest the game uses; the atlas has no
    // upper limit but its own list. Sizes are the manifest's times the factor, so a 100 by 50
    // entry wants 200 by 100 at factor 2.
    auto add = [&](int f) {
      if (f >= base && (atlas || f <= largest))
        wants.push_back({engine::twins::name(spec.name, f), spec.width * f, spec.height * f});
    };
    if (atlas)
      std::for_each(engine::twins::kAtlasFactors.begin(), engine::twins::kAtlasFactors.end(), add);
    else
      std::for_each(engine::twins::kFactors.begin(), engine::twins::kFactors.end(), add);
    for (const auto& want : wants) {
      SCOPED_TRACE(want.file);
      const Pixels p = load(want.file);
      ASSERT_GT(p.w, 0) << IMG_GetError();
      EXPECT_EQ(p.w, want.w);
      EXPECT_EQ(p.h, want.h);
      // The signature is read from the raw bytes, so a file of one format saved under the other's
      // extension fails. The size tests guard the indexing.
      const auto head = bytes(kAssets + "/" + want.file);
      if (endsWith(want.file, ".jpg")) {
        EXPECT_TRUE(head.size() > 2 && head[0] == 0xFF && head[1] == 0xD8) << "not a JPEG";
      } else {
        EXPECT_TRUE(head.size() > 8 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
            << "not a PNG";
      }
    }
    // Nothing bigger than the game shows: a star's largest twin is for a star only.
    for (int f : engine::twins::kFactors) {
      // The atlas follows its own list of factors, and factors up to the largest were required
      // above, so only the surplus ones are looked for here.
      if (atlas || f <= largest) continue;
      const std::string twin = engine::twins::name(spec.name, f);
      EXPECT_FALSE(std::filesystem::exists(kAssets + "/" + twin)) << twin;
    }
  }
  // Keeps the test from passing on an empty or badly shortened manifest, where the loop would
  // check next to nothing.
  EXPECT_GT(pictures, 100);
}

// A wave file's samples, mixed to mono, on a scale of -1 to 1.
struct Wave {
  int rate = 0, channels = 0, bits = 0;
  std::vector<float> samples;
  // One sample stands for one moment whatever the channel count, since the channels are already
  // mixed: 22050 samples at rate 44100 are 0.5 s. A rate of 0 means nothing was read, and gives 0.
  double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

// Walks the file's chunks, taking the format from "fmt " and the samples from "data". On a file it
// does not accept it returns early with bits still 0, which the caller's check for 16 turns into a
// failure.
Wave readWave(const std::string& path) {
  Wave w;
  const auto b = bytes(path);
  // Wave files store numbers low byte first: the bytes 0x44 0xAC make 0xAC44, which is 44100.
  auto u16 = [&](size_t i) { return unsigned(b[i] | (b[i + 1] << 8)); };
  auto u32 = [&](size_t i) { return u16(i) | (u16(i + 2) << 16); };
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
  // The first chunk starts after the 12 bytes of "RIFF", the file length and "WAVE".
  size_t i = 12;
  while (i + 8 <= b.size()) {
    const std::string id(b.begin() + long(i), b.begin() + long(i) + 4);
    const size_t len = u32(i + 4);
    // The chunk's contents begin 8 bytes in, after its id and length; the offsets below count from
    // the id. The format has to come before "data", because the samples are skipped while bits and
    // channels are still 0.
    if (id == "fmt ") {
      if (u16(i + 8) != 1) return w;  // PCM only
      w.channels = int(u16(i + 10));
      w.rate = int(u32(i + 12));
      w.bits = int(u16(i + 22));
    } else if (id == "data" && w.bits == 16 && w.channels > 0) {
      // A length that runs past the end of the file is cut to what is there, and an incomplete
      // last frame is dropped: 10 bytes of stereo give 10 / 4 = 2 frames.
      const size_t frames = std::min(len, b.size() - i - 8) / (2 * w.channels);
      for (size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < w.channels; ++c) {
          // The cast to a signed 16-bit number restores the sign: 0xFFFF becomes -1, not 65535.
          // Dividing by 32768 puts the lowest value at exactly -1.
          sum += std::int16_t(u16(i + 8 + (f * w.channels + c) * 2)) / 32768.0;
        }
        w.samples.push_back(float(sum / w.channels));
      }
    }
    // Chunks are padded to an even length and the pad byte is not counted in len: a chunk of 5
    // bytes moves on by 8 + 5 + 1 = 14.
    i += 8 + len + (len & 1);
  }
  return w;
}

// Duration of an MPEG-1 layer III stream, by walking its frame headers.
double mp3Seconds(const std::string& path) {
  const auto b = bytes(path);
  static const int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int rates[4] = {44100, 48000, 32000, 0};
  size_t i = 0;
  if (b.size() > 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
    // An ID3v2 tag gives its size in four bytes of 7 bits each, not counting its own 10-byte
    // header. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the frames start at 267.
    i = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
  }
  long frames = 0;
  int rate = 0;
  while (i + 4 <= b.size()) {
    // The mask leaves out the lowest bit, which only tells whether a checksum follows, so 0xFA and
    // 0xFB both pass.
    if (b[i] != 0xFF || (b[i + 1] & 0xFE) != 0xFA) break;  // MPEG-1, layer III
    const int br = kbps[b[i + 2] >> 4], sr = rates[(b[i + 2] >> 2) & 3];
    // Zeros in the tables mark rates that give no usable frame length; stopping here also avoids a
    // division by zero below.
    if (!br || !sr) break;
    rate = sr;
    // The frame's length in bytes, rounded down, plus one if the padding bit is set: at 128 kbps
    // and 44100 Hz that is 417, or 418 with padding.
    i += size_t(144 * br * 1000 / sr + ((b[i + 2] >> 1) & 1));
    ++frames;
  }
  // Each frame holds 1152 samples. The last frame's rate is applied to all, so the stream must
  // keep one rate throughout.
  return rate ? frames * 1152.0 / rate : 0;
}

// The name is the one the game asks for, not the file that ships; shippedFile translates it. Both
// limits are inclusive.
struct SoundCase {
  const char* name;
  double minSeconds, maxSeconds;
};

class Sounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Sounds, AreShortSoftAtTheStartAndNeverClip) {
  const SoundCase c = GetParam();
  const std::string file = tilly::shippedFile(c.name);
  // The names ending in .m4a in the list below must therefore map to wave files.
  ASSERT_TRUE(endsWith(file, ".wav")) << "the audio library must be able to read " << file;
  const Wave w = readWave(kAssets + "/" + file);
  ASSERT_EQ(w.bits, 16) << file;
  EXPECT_TRUE(w.rate == 44100 || w.rate == 22050) << w.rate;
  EXPECT_GE(w.seconds(), c.minSeconds);
  EXPECT_LE(w.seconds(), c.maxSeconds);
  float peak = 0;
  for (float s : w.samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.2f) << "too quiet to hear";
  EXPECT_LT(peak, 0.97f) << "touches full scale";
  // No click at the start: it rises from silence over more than a millisecond.
  const size_t head = size_t(w.rate / 2000);
  // The stretch looked at is half a millisecond, 22 samples at 44100 Hz. Its loudest sample must
  // stay under a fifth of the peak: with a peak of 0.5, under 0.1.
  float start = 0;
  for (size_t i = 0; i < head && i < w.samples.size(); ++i)
    start = std::max(start, std::abs(w.samples[i]));
  EXPECT_LT(std::abs(w.samples.front()), 0.01f);
  EXPECT_LT(start, 0.2f * peak) << "starts with a click";
  EXPECT_LT(std::abs(w.samples.back()), 0.02f) << "ends with a jump";
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, Sounds,
    ::testing::Values(SoundCase{"clicksound.wav", 0.03, 0.3}, SoundCase{"slide-1.wav", 0.15, 0.8},
                      SoundCase{"squeeze-toy-1.wav", 0.2, 1.0}, SoundCase{"pop1.wav", 0.05, 0.6},
                      SoundCase{"pop2.wav", 0.05, 0.6}, SoundCase{"1_rotate.wav", 0.1, 0.6},
                      SoundCase{"2_position.wav", 0.1, 0.8},
                      SoundCase{"werbung/Sounds_NewGameAvailable.wav", 0.5, 2.5},
                      SoundCase{"kids01.m4a", 1.5, 4.5}, SoundCase{"kids02.m4a", 1.5, 4.5},
                      SoundCase{"kids03.m4a", 1.5, 4.5}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "slide-1.wav"
      // becomes "slide_1_wav". Two entries that differ only in punctuation would clash, as the
      // names must be unique.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Catalogue, MusicHasItsLength) {
  // The jingle ends before the logo leaves at 8.6 s; the tune lasts a minute or more.
  const double jingle = mp3Seconds(kAssets + "/sounds/Audiologo.mp3");
  // A file that is missing or does not start with a readable frame measures 0 s, so the lower
  // bounds catch that too.
  EXPECT_GT(jingle, 6.5);
  EXPECT_LT(jingle, 8.6);
  EXPECT_GE(mp3Seconds(kAssets + "/sounds/Ingame.mp3"), 60);
}

TEST(Catalogue, CheersAreThreeDifferentSounds) {
  const auto a = bytes(kAssets + "/" + tilly::shippedFile("kids01.m4a"));
  const auto b = bytes(kAssets + "/" + tilly::shippedFile("kids02.m4a"));
  const auto c = bytes(kAssets + "/" + tilly::shippedFile("kids03.m4a"));
  // All three pairs are needed: a differing from b and b from c does not rule out a equal to c.
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
  // A sound that needs no other format keeps its name.
  EXPECT_EQ(tilly::shippedFile("sounds/Ingame.mp3"), "sounds/Ingame.mp3");
}

struct SeeThrough {
  const char* name;
  double fx, fy;  // where, as a fraction of the picture's size
  int minAlpha, maxAlpha;
};

class Transparency : public ::testing::TestWithParam<SeeThrough> {};

// Where the game shows one picture through another, the picture must let it through.
TEST_P(Transparency, ShowsWhatLiesBeneathWhereItShould) {
  const SeeThrough c = GetParam();
  const Pixels p = load(c.name);
  ASSERT_GT(p.w, 0) << c.name;
  // Scaling by the size less one keeps a fraction of 1 on the last pixel. The result is rounded
  // down: 0.5 across 570 pixels is column 284. Index 3 is alpha.
  const int a = p.at(int(c.fx * (p.w - 1)), int(c.fy * (p.h - 1)))[3];
  EXPECT_GE(a, c.minAlpha) << c.name;
  EXPECT_LE(a, c.maxAlpha) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, Transparency,
    ::testing::Values(SeeThrough{"chooselevelbg.png", 0.5, 0.1, 0, 0},  // the sky shows through
                      SeeThrough{"chooselevelbg.png", 0.5, 0.95, 255, 255},  // the meadow
                      SeeThrough{"coloringbook/images/menuBG.png", 0.5, 0.05, 0, 0},
                      SeeThrough{"coloringbook/images/menuBG.png", 0.5, 0.95, 255, 255},
                      SeeThrough{"coloringbook/images/catchimage.png", 0.5, 0.5, 1, 6},
                      SeeThrough{"overlay.png", 0.5, 0.5, 60, 200},
                      SeeThrough{"hand.png", 0.02, 0.02, 0, 0},
                      SeeThrough{"cloud01.png", 0.01, 0.01, 0, 0},
                      SeeThrough{"zandupiece.png", 0.01, 0.99, 0, 0},
                      SeeThrough{"coloringbook/images/colorpickoverlay.png", 0.5, 0.5, 0, 0}));

// Counts pixels strictly above the threshold: 0 finds every pixel that is not fully clear, 200
// only the nearly solid ones. The rectangle must lie inside the picture.
int alphaCount(const Pixels& p, const engine::AtlasRect& r, int threshold) {
  int n = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) n += p.at(x, y)[3] > threshold;
  return n;
}

// Measures the amount of paint. Unlike a count of pixels, it weighs soft edges by their strength,
// so it can be compared between twins of different sizes.
long alphaSum(const Pixels& p, const engine::AtlasRect& r) {
  long sum = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) sum += p.at(x, y)[3];
  return sum;
}

TEST(Catalogue, BalloonAtlasAgreesWithItsFrameRecords) {
  const engine::AtlasData data = balloonframes_2x::getSpriteSheetData();
  const Pixels atlas = load("balloonframes@2x.png");
  ASSERT_GT(atlas.w, 0);
  // Four colours of nine frames each. The loop at the end indexes up to 3 * 9 + 8 = 35, so a
  // shorter list has to stop the test here.
  ASSERT_EQ(data.frames.size(), 36u);
  for (size_t i = 0; i < data.frames.size(); ++i) {
    const auto& f = data.frames[i];
    SCOPED_TRACE("frame " + std::to_string(i + 1) + " " + f.name);
    const auto& t = f.textureRect;
    // This stops the test instead of only noting the failure, because the pixel counts below read
    // inside the rectangle.
    ASSERT_TRUE(t.x >= 0 && t.y >= 0 && t.width > 0 && t.height > 0 && t.x + t.width <= atlas.w &&
                t.y + t.height <= atlas.h);
    // spriteColorRect places the stored pixels within the untrimmed frame, so it has the stored
    // size and must fit inside spriteSourceSize.
    EXPECT_EQ(f.spriteColorRect.width, t.width);
    EXPECT_EQ(f.spriteColorRect.height, t.height);
    EXPECT_LE(f.spriteColorRect.x + t.width, f.spriteSourceSize.width);
    EXPECT_LE(f.spriteColorRect.y + t.height, f.spriteSourceSize.height);
    const bool cut = t.width != f.spriteSourceSize.width || t.height != f.spriteSourceSize.height;
    EXPECT_EQ(f.spriteTrimmed, cut);
    EXPECT_FALSE(f.textureRotated);
    // Trimmed tight: every edge row and column of the rectangle holds a visible pixel.
    EXPECT_GT(alphaCount(atlas, {t.x, t.y, t.width, 1}, 0), 0);
    EXPECT_GT(alphaCount(atlas, {t.x, t.y + t.height - 1, t.width, 1}, 0), 0);
    EXPECT_GT(alphaCount(atlas, {t.x, t.y, 1, t.height}, 0), 0);
    EXPECT_GT(alphaCount(atlas, {t.x + t.width - 1, t.y, 1, t.height}, 0), 0);
    // Looking only at earlier frames checks each pair once. Rectangles that merely touch count as
    // apart: one from x 0 of width 10 and one starting at x 10 pass.
    for (size_t j = 0; j < i; ++j) {
      const auto& o = data.frames[j].textureRect;
      const bool apart = t.x >= o.x + o.width || o.x >= t.x + t.width || t.y >= o.y + o.height ||
                         o.y >= t.y + t.height;
      EXPECT_TRUE(apart) << "overlaps frame " << j + 1;
    }
  }
  // Frames 1, 10, 19 and 28 are the still balloons: a big solid body of about 130 by 170,
  // each much fuller than the last frame of its burst.
  for (int colour = 0; colour < 4; ++colour) {
    // Counted from 0, a colour's still balloon is at 0, 9, 18 or 27, and the last frame of its
    // burst 8 further on.
    const auto& still = data.frames[size_t(colour) * 9];
    const auto& last = data.frames[size_t(colour) * 9 + 8];
    SCOPED_TRACE(still.name);
    EXPECT_NEAR(still.spriteSourceSize.width, 130, 15);
    EXPECT_NEAR(still.spriteSourceSize.height, 170, 15);
    const int stillSolid = alphaCount(atlas, still.textureRect, 200);
    EXPECT_GT(stillSolid, still.textureRect.width * still.textureRect.height / 2);
    EXPECT_LT(alphaCount(atlas, last.textureRect, 200) * 4, stillSolid);
  }
}

// Every twin of the atlas holds each frame where the records, scaled as the game scales
// them, say: as much of the frame's paint lies there as in the atlas itself (in
// proportion), and nothing spills past the rectangles.
TEST(Catalogue, BalloonAtlasTwinsAgreeWithTheScaledRecords) {
  const engine::AtlasData data = balloonframes_2x::getSpriteSheetData();
  const Pixels base = load("balloonframes@2x.png");
  ASSERT_GT(base.w, 0);
  for (int f : engine::twins::kAtlasFactors) {
    // The records are written for factor 2, the base picture itself, so comparing it would prove
    // nothing.
    if (f == 2) continue;
    const std::string file = engine::twins::name("balloonframes@2x.png", f);
    SCOPED_TRACE(file);
    const Pixels twin = load(file);
    ASSERT_GT(twin.w, 0);
    const double k = f / 2.0;
    long inside = 0;
    for (size_t i = 0; i < data.frames.size(); ++i) {
      const auto& r = data.frames[i].textureRect;
      const engine::AtlasRect t = engine::scaled(r, k);
      ASSERT_LE(t.x + t.width, twin.w);
      ASSERT_LE(t.y + t.height, twin.h);
      // Paint grows with the area: at k = 2 a sum of 1000 becomes 4000, and the 4 percent allowed
      // for resampling is then 160.
      const double want = double(alphaSum(base, r)) * k * k;
      EXPECT_NEAR(double(alphaSum(twin, t)), want, want * 0.04) << "frame " << i + 1;
      inside += alphaCount(twin, t, 0);
    }
    // Any visible pixel beyond the rectangles makes the whole picture's count larger than the sum
    // over the frames.
    EXPECT_EQ(alphaCount(twin, {0, 0, twin.w, twin.h}, 0), inside) << "pixels outside the frames";
  }
}

TEST(Catalogue, ColourBarShowsEachPaletteColourUnderItsTarget) {
  const int palette[14][3] = {{255, 209, 27}, {255, 140, 25}, {245, 71, 5},    {242, 7, 0},
                              {140, 233, 4},  {6, 229, 22},   {246, 158, 134}, {0, 190, 246},
                              {0, 155, 247},  {0, 108, 235},  {190, 0, 230},   {246, 0, 163},
                              {195, 119, 73}, {0, 0, 0}};
  const Pixels bar = load("coloringbook/images/bottomBar.png");
  ASSERT_EQ(bar.w, 570);
  for (int i = 0; i < 14; ++i) {
    // The middle of the pot and a little around it, where the child sees the colour.
    for (const auto& [dx, dy] : {std::pair{0, 0}, {4, 3}, {-3, 4}}) {
      // The pots are 34 pixels apart from x 64, so the fourteenth is centred on 64 + 34 * 13 =
      // 506. A pot out of place shows up as a wrong colour.
      const auto px = bar.at(64 + 34 * i + dx, 78 + dy);
      SCOPED_TRACE("colour " + std::to_string(i + 1));
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[size_t(c)], palette[i][c], 12);
      EXPECT_EQ(px[3], 255);
    }
  }
}

TEST(Catalogue, LineArtIsNeutralWhitePaperWithDarkClosedLines) {
  for (int n = 1; n <= 12; ++n) {
    const std::string name = "coloringbook/images/colorimage" + std::to_string(n) + ".png";
    SCOPED_TRACE(name);
    const Pixels p = load(name);
    ASSERT_EQ(p.w, 570);
    long dark = 0, tinted = 0, clear = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const auto c = p.at(x, y);
        clear += c[3] < 255;
        // Red alone is enough to judge darkness, because the tint check holds the three channels
        // within 6 of each other.
        dark += c[0] < 80;
        // Multiplied over paint, any tint would stain every colour the child lays.
        tinted +=
            std::max({std::abs(c[0] - c[1]), std::abs(c[1] - c[2]), std::abs(c[0] - c[2])}) > 6;
      }
    EXPECT_EQ(clear, 0) << "the paper must be opaque white, or the paint shows around it";
    EXPECT_EQ(tinted, 0);
    // The bounds catch a page that is almost blank as well as one flooded with black.
    const double share = double(dark) / (p.w * p.h);
    EXPECT_GT(share, 0.01);
    EXPECT_LT(share, 0.2);
    EXPECT_EQ(p.at(2, 2)[0], 255);
    EXPECT_EQ(p.at(p.w - 3, p.h - 3)[0], 255);
  }
}

TEST(Catalogue, CarouselCardsTakeTheShapeOfTheirMask) {
  const Pixels mask = load("levelbutton_mask.png");
  ASSERT_EQ(mask.w, 512);
  // Proves that the mask has both clear and solid parts; without them the comparison below would
  // have nothing to find.
  EXPECT_EQ(mask.at(0, 0)[3], 0);
  EXPECT_EQ(mask.at(256, 128)[3], 255);
  for (int n = 1; n <= 11; ++n) {
    const Pixels card = load("levelbutton" + std::to_string(n) + ".png");
    SCOPED_TRACE(n);
    long outside = 0, holes = 0;
    std::string first;
    for (int y = 0; y < card.h; ++y)
      for (int x = 0; x < card.w; ++x) {
        const int m = mask.at(x, y)[3], a = card.at(x, y)[3];
        // Only where the mask is fully clear or fully opaque is the card held to it; the
        // half-clear pixels along the rounded edge may differ.
        const bool bad = (m == 0 && a > 0) || (m == 255 && a < 255);
        outside += m == 0 && a > 0;
        holes += m == 255 && a < 255;
        // Keeps the first bad pixel of either kind, so both messages below name the same place.
        if (bad && first.empty()) first = std::to_string(x) + "," + std::to_string(y);
      }
    EXPECT_EQ(outside, 0) << "picture outside the mask, first at " << first;
    EXPECT_EQ(holes, 0) << "see-through inside the mask, first at " << first;
  }
}

// Runs a program and returns its exit code, or -1 if it could not be started or did not exit
// normally. The first argument is the program's path, which is not searched for in PATH.
int run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the call; the cast is there because
  // posix_spawn takes non-const pointers.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Paths are relative to the root and sorted, since directory order is unspecified; two trees with
// the same files then give equal lists.
std::vector<std::string> files(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Catalogue, TwoRunsOfTheGeneratorMakeTheSameBytes) {
  // The process id keeps test runs going on at the same time out of each other's folders; the
  // removal clears anything left under a reused id.
  const fs::path tmp = fs::temp_directory_path() / ("tilly-artgen-" + std::to_string(getpid()));
  fs::remove_all(tmp);
  for (const char* run_ : {"a", "b"}) {
    ASSERT_EQ(run({ARTGEN_BINARY, "--out", (tmp / run_ / "assets").string(), "--generated",
                   (tmp / run_ / "generated").string()}),
              0);
  }
  const auto a = files(tmp / "a"), b = files(tmp / "b");
  // The lists must match before contents are compared, as the loop takes its names from the first
  // tree only.
  ASSERT_EQ(a, b);
  EXPECT_GT(a.size(), 200u);
  for (const auto& f : a) {
    // Comparing inside EXPECT_TRUE makes a failure print the file's name and not the contents of
    // both files.
    EXPECT_TRUE(bytes((tmp / "a" / f).string()) == bytes((tmp / "b" / f).string())) << f;
  }
  // And the build's own assets are those bytes too.
  for (const auto& f : files(tmp / "a" / "assets")) {
    EXPECT_TRUE(bytes((tmp / "a" / "assets" / f).string()) == bytes(kAssets + "/" + f)) << f;
  }
  fs::remove_all(tmp);
}

}  // namespace
