// Where the loose pieces come to rest after flying in: a layout of margin points plus a
// jitter drawn once per visit, so no two games start quite alike.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/types.hpp"
#include "game/puzzle/variants.hpp"

namespace tilly::puzzle {

inline constexpr int kDrawnLayouts = 7;

// The jitter after its sign case: case 1 keeps both, 2 negates dx, 3 both, 4 dy.
struct Jitter {
  int dx = 0, dy = 0;
};
Jitter signedJitter(int dx, int dy, int signCase);

// Start points of pieces 1..N for a layout (1..7; ignored by the fixed layout) and a jitter.
std::vector<engine::Point> startPoints(const PuzzleVariant& v, int layout, Jitter jitter);

// Draws the layout (where the variant has a choice), then dx, dy and the sign case, in
// that order, from `draw` (a closed integer range), and returns the start points.
std::vector<engine::Point> drawStartPoints(const PuzzleVariant& v,
                                           const std::function<int(int, int)>& draw);

}  // namespace tilly::puzzle
