/*
 * Holds the table of variants and works out the centres of the board's fields from the grid size
 * alone.
 */
#include "game/puzzle/variants.hpp"

#include <array>

#include "engine/display/stage.hpp"

namespace tilly::puzzle {

namespace {
// Grid times frame size is 624 in each row, as in 3 * 208, so the frames span the motif picture.
constexpr std::array<PuzzleVariant, 3> kVariants = {{
    {2, 312, 159, 1.0f, StartLayout::Drawn, 5, 35, 10},
    {3, 208, 108, 1.25f, StartLayout::Derived, 5, 35, 10},
    {4, 156, 82, 1.25f, StartLayout::Fixed, 5, 15, 9},
}};
}  // namespace

const PuzzleVariant& puzzleVariant(int variant) {
  if (variant < 1 || variant > static_cast<int>(kVariants.size())) variant = 1;
  return kVariants[static_cast<size_t>(variant - 1)];
}

engine::Point fieldCentre(const PuzzleVariant& v, int k) {
  const int c = (k - 1) % v.grid;
  const int r = (k - 1) / v.grid;
  const float spacing = kBoardSize / static_cast<float>(v.grid);
  // The middle index, 1 for a grid of 3: field 6 is column 2, row 1, so it lies 104 units right of
  // the centre.
  const float mid = static_cast<float>(v.grid - 1) / 2;
  return {engine::Stage::kContentWidth / 2 + (static_cast<float>(c) - mid) * spacing,
          engine::Stage::kContentHeight / 2 + (static_cast<float>(r) - mid) * spacing};
}

std::vector<engine::Point> fieldCentres(const PuzzleVariant& v) {
  std::vector<engine::Point> out;
  for (int k = 1; k <= v.pieces(); ++k) out.push_back(fieldCentre(v, k));
  return out;
}

}  // namespace tilly::puzzle
