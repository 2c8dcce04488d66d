// What a photo's bytes say before it is decoded: its kind (told by its first bytes, never
// by its name), the size its header claims, its orientation tag, and whether the file is
// whole. A grown-up's file that is too small, too long and narrow, cut short or of an
// unknown kind is refused with a word the grown-up understands, the same on every
// platform.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct PhotoLimits {
  int shortestSide = 200;                  // pixels: less makes a blurred puzzle
  double longestRatio = 3;                 // a longer panorama leaves too little for a square
  long long mostPixels = 200'000'000;      // what any camera makes; more is a trick file
  long long mostWholePixels = 16'000'000;  // kinds that cannot be decoded small
};

enum class PhotoKind { Jpeg, Png, Webp, Gif, Bmp, Heif, Unknown };

PhotoKind photoKind(const uint8_t* bytes, size_t size);
// The size the header of a kind other than JPEG claims (a JPEG's lies in its frame).
bool headerSize(PhotoKind kind, const uint8_t* bytes, size_t size, long long& w, long long& h);
// Whether a picture of w x h makes a puzzle; why not, in the grown-up's words.
bool shapeFits(long long w, long long h, const PhotoLimits& limits, std::string* why);
// The orientation (1 to 8) in a block of EXIF data as a JPEG's APP1 holds it after
// "Exif\0\0" (a TIFF header and its first directory); 1 when it names none.
int exifOrientation(const uint8_t* tiff, size_t size);

struct PhotoFile {
  PhotoKind kind = PhotoKind::Unknown;
  long long width = 0, height = 0;  // upright: the orientation tag applied
  int orientation = 1;
};

// The whole file looked over before a decoder that says nothing of a cut file (a
// browser's, which fills in what is missing) is given it: refused, with why, when it is
// not a picture, of a kind no browser reads everywhere, cut short, or of no puzzle's shape.
std::optional<PhotoFile> lookOver(const uint8_t* bytes, size_t size, const PhotoLimits& limits,
                                  std::string* why);
// The same, of a file of `size` bytes held elsewhere (the browser's page): `read` copies
// `n` bytes from `at` into `out`, and no more than kLookWindow bytes are held at once, so
// a large file never has to be in the game's memory whole.
constexpr size_t kLookWindow = 256 << 10;
using ReadBytes = std::function<void(size_t at, uint8_t* out, size_t n)>;
std::optional<PhotoFile> lookOver(size_t size, const ReadBytes& read, const PhotoLimits& limits,
                                  std::string* why);

}  // namespace engine
