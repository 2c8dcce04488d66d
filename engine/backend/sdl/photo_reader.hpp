// Reading a grown-up's photo or a saved drawing for a puzzle: the kind of file is told by
// its first bytes, never by its name; a JPEG is decoded at the smallest of libjpeg's
// scales that still gives the pixels asked for, so a 50 megapixel photo never lies in
// memory whole; other kinds are decoded whole only when they are of a modest size.
// Pictures too small, too long and narrow, damaged or of an unknown kind are refused with
// a word a grown-up understands.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/renderer.hpp"

namespace engine {

struct PhotoLimits {
  int shortestSide = 200;                  // pixels: less makes a blurred puzzle
  double longestRatio = 3;                 // a longer panorama leaves too little for a square
  long long mostPixels = 200'000'000;      // what any camera makes; more is a trick file
  long long mostWholePixels = 16'000'000;  // kinds that cannot be decoded small
};

// The picture upright (its orientation tag applied), at most `longest` pixels on its
// longer side. Empty, and `why`, when it is refused.
std::optional<Pixels> readPhoto(const std::string& path, int longest, std::string* why,
                                const PhotoLimits& limits = {});

// The orientation (1 to 8) in a block of EXIF data as a JPEG's APP1 holds it after
// "Exif\0\0" (a TIFF header and its first directory); 1 when it names none.
int exifOrientation(const uint8_t* tiff, size_t size);

}  // namespace engine
