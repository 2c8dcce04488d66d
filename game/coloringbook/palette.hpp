// The colouring book's fifteen colours and twenty-one widths. Colour 15, white, is the
// eraser's alone; colour 14, black, is the pencil's.
#pragma once
#include <array>
#include <cstddef>

#include "engine/core/types.hpp"

namespace tilly::colouring {

inline constexpr int kColourCount = 15;
inline constexpr int kPickableColours = 14;  // targets 1..14; white only through the eraser
inline constexpr int kStartColour = 2;
inline constexpr int kPencilColour = 14;
inline constexpr int kEraserColour = 15;

inline constexpr std::array<engine::Colour, kColourCount> kPalette = {{
    {255, 209, 27, 255},
    {255, 140, 25, 255},
    {245, 71, 5, 255},
    {242, 7, 0, 255},
    {140, 233, 4, 255},
    {6, 229, 22, 255},
    {246, 158, 134, 255},
    {0, 190, 246, 255},
    {0, 155, 247, 255},
    {0, 108, 235, 255},
    {190, 0, 230, 255},
    {246, 0, 163, 255},
    {195, 119, 73, 255},
    {0, 0, 0, 255},
    {255, 255, 255, 255},
}};

// Colour index 1..15.
constexpr engine::Colour colourOf(int index) {
  return kPalette.at(static_cast<std::size_t>(index - 1));
}

inline constexpr int kSizeCount = 21;
inline constexpr int kStartSize = 11;
inline constexpr int kPencilSize = 1;

// Size index 1..21 -> width in content units (2, 4, ..., 42): a dot's diameter and a
// segment's line width alike.
constexpr float widthOf(int sizeIndex) { return 2.0f * static_cast<float>(sizeIndex); }

}  // namespace tilly::colouring
