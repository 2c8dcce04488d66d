// Which tool the child holds, with which colour and width, and what the size slider must
// show: the rules of switching between pencil, brush, eraser and paint bucket, as plain state.
#pragma once
#include "engine/core/types.hpp"
#include "game/coloringbook/palette.hpp"

namespace tilly::colouring {

enum class Tool { Pencil, Brush, Eraser, Bucket };

// The ids the tool buttons carry: "pencil", "brush", "eraser", "bucket".
const char* toolId(Tool tool);

struct ToolBox {
  Tool tool = Tool::Brush;
  int colour = kStartColour;  // colour index 1..15
  int size = kStartSize;      // size index 1..21
  // What the brush had when it was last left; brought back when it is chosen again. The
  // bucket pours the brush's colour and hands a colour picked for it back to the brush.
  struct Memory {
    int size = kStartSize;
    int colour = kStartColour;
  } brushMemory;
  // Where the slider stands and how bright it is. It starts at 40 although the size
  // starts at 11: the size changes only when the child moves the slider.
  int slider = 40;
  float sliderAlpha = 1;

  void choose(Tool next);
  // Colour target i (1..14). Ignored while the eraser is current.
  void pick(int colourIndex);
  // The child moved the slider to p (0..100). Returns true when the slider must be set
  // back to `slider` (the pencil pins it at 0; the bucket has no size).
  bool slide(int p);

  float width() const { return widthOf(size); }
  engine::Colour colourValue() const { return colourOf(colour); }
};

}  // namespace tilly::colouring
