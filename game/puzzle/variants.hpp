// The values that make puzzle_1, puzzle_2 and puzzle_3 differ: one table, one design.
#pragma once
#include <vector>

#include "engine/core/types.hpp"

namespace tilly::puzzle {

// How the loose pieces are laid out around the board before the child starts.
enum class StartLayout {
  Drawn,    // one of seven layouts of the four margin points
  Derived,  // the seven layouts for pieces 1 to 4, pieces 5 to 9 placed relative to them
  Fixed,    // one layout of sixteen points
};

struct PuzzleVariant {
  int grid;            // g: g by g pieces
  float frameSize;     // one frame of the 624-unit motif picture
  float backdropSize;  // "piecebg.png" behind each piece, a little larger than a placed piece
  float looseMultiplier;
  StartLayout layout;
  int jitterMin, jitterMax;  // dx and dy of the start points
  int starBursts;            // bursts over the finished picture, 500 ms apart

  int pieces() const { return grid * grid; }
};

// variant 1, 2 or 3 (puzzle_1 .. puzzle_3); anything else is treated as 1.
const PuzzleVariant& puzzleVariant(int variant);

// Shared by all three.
inline constexpr float kBoardSize = 312;     // units; centred on the content area
inline constexpr float kMotifSize = 624;     // units of the picture cut into pieces
inline constexpr float kScaleFactor = 0.5f;  // "scalefactor": lifted and placed pieces
inline constexpr float kSnapTolerance = 20;  // units, inclusive, on each axis
inline constexpr engine::Ms kDoubleTapMs = 400;
// A tile let go out of reach glides back in this long.
inline constexpr engine::Ms kComeBackMs = 450;

inline float loosePieceScale(const PuzzleVariant& v) {
  return 0.5f * kScaleFactor * v.looseMultiplier;
}
inline float looseBackdropScale(const PuzzleVariant& v) { return kScaleFactor * v.looseMultiplier; }
inline constexpr float kLiftedBackdropScale = 1;

// Centre of field k (1..N), numbered row by row from the top left like the motif's frames.
engine::Point fieldCentre(const PuzzleVariant& v, int k);
std::vector<engine::Point> fieldCentres(const PuzzleVariant& v);

}  // namespace tilly::puzzle
