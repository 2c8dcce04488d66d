// A picture ships at one pixel a content unit ("hand.png") and as twins with more pixels
// ("hand@2x.png", "hand@3x.png", ...). A picture is sharp when it has at least one texel
// for every device pixel it covers, so the game draws the smallest twin that is sharp for
// the screen's device pixels per content unit, and the largest it has when none is.
// Plain functions of names and numbers: every backend (the window, the browser) and the
// picture generator share them.
#pragma once
#include <array>
#include <cmath>
#include <string>

namespace engine::twins {

// The pixels per content unit that pictures ship at, smallest first. 7 covers a 3840 x 2160
// screen (6.75 device pixels a unit); 3 to 6 keep the screens between from loading
// pictures far bigger than they show: 1920 x 1080 (3.4) takes 4, 2560 x 1440 (4.5) and a
// 1180 x 820 tablet at 2x (4.9) take 5 where they took 7, twice the pixels. 14 only for
// the few pictures the game shows at up to twice their size (the reward's stars, thrown at
// scale 2).
inline constexpr std::array<int, 8> kFactors{1, 2, 3, 4, 5, 6, 7, 14};

// Device pixels a content unit of the largest screen pictures are made sharp for.
inline constexpr float kSharpestScreen = 6.75f;  // 3840 x 2160

// The twins of an atlas of frames (the balloons): its base ("balloonframes@2x.png") holds a
// pixel for every unit of a frame's own size, and the game shows the frames at a fraction
// of that size, so the ladder reaches further up than the pictures'. Frames shown at 0.8
// of their size need 4 at 1280 x 720, 6 at 1920 x 1080, 8 at 2560 x 1440 and 11 at
// 3840 x 2160 (2 x 6.75 x 0.8 = 10.8); each rung is a texture of its factor x 512 pixels
// square, so 1080p and 1440p screens are spared the largest.
inline constexpr std::array<int, 6> kAtlasFactors{2, 3, 4, 6, 8, 11};

// The pixels per content unit that a name carries: "bg1@2x.jpg" -> 2, "hand.png" -> 1.
inline int factorOf(const std::string& file) {
  const auto slash = file.find_last_of('/');
  const auto at = file.find_last_of('@');
  if (at == std::string::npos || (slash != std::string::npos && at < slash)) return 1;
  int n = 0;
  size_t i = at + 1;
  for (; i < file.size() && file[i] >= '0' && file[i] <= '9' && n < 100; ++i)
    n = n * 10 + (file[i] - '0');
  if (i == at + 1 || i >= file.size() || file[i] != 'x' || n < 1) return 1;
  if (i + 1 < file.size() && file[i + 1] != '.') return 1;
  return n;
}

// The name of `file`'s twin at `factor` pixels a unit: ("dir/hand.png", 3) ->
// "dir/hand@3x.png". A name that carries a factor already has it replaced
// (("bg1@2x.jpg", 4) -> "bg1@4x.jpg"), and the plain name is factor 1.
inline std::string name(const std::string& file, int factor) {
  std::string base = file;
  if (factorOf(file) != 1) {
    const auto at = file.find_last_of('@');
    const auto x = file.find('x', at);
    base = file.substr(0, at) + file.substr(x + 1);
  }
  if (factor == 1) return base;
  const auto slash = base.find_last_of('/');
  const auto dot = base.find_last_of('.');
  // Built a piece at a time: GCC 12 warns falsely (-Wrestrict) of "@" + string + "x".
  std::string suffix = "@";
  suffix += std::to_string(factor);
  suffix += 'x';
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return base + suffix;
  return base.substr(0, dot) + suffix + base.substr(dot);
}

// The smallest factor of kFactors that is sharp at `pixelsPerUnit` device pixels a
// content unit, and the largest beyond it. A float's rounding of a whole scale (2.00001)
// does not ask for the next twin.
template <size_t N>
inline int sharpFactor(float pixelsPerUnit, const std::array<int, N>& factors) {
  for (int f : factors)
    if (pixelsPerUnit <= f + 1e-4f) return f;
  return factors.back();
}
inline int sharpFactor(float pixelsPerUnit) { return sharpFactor(pixelsPerUnit, kFactors); }

// The largest twin a picture ships with when the game shows it at up to `largestScale` of
// its size: the one sharp there on the largest screen (7, or 14 for a star).
inline int largestTwin(float largestScale) { return sharpFactor(kSharpestScreen * largestScale); }

// The twin of an atlas whose frames are shown at up to `largestScale` of their own size,
// on a screen of `pixelsPerUnit` device pixels a content unit. `base` is the factor its
// frame records were made for (2 for "balloonframes@2x.png").
inline int atlasFactor(int base, float pixelsPerUnit, float largestScale) {
  return sharpFactor(base * pixelsPerUnit * largestScale, kAtlasFactors);
}

}  // namespace engine::twins
