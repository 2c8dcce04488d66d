#include "game/coloringbook/tools.hpp"

#include <algorithm>

namespace tilly::colouring {

const char* toolId(Tool tool) {
  switch (tool) {
    case Tool::Pencil:
      return "pencil";
    case Tool::Brush:
      return "brush";
    case Tool::Eraser:
      return "eraser";
    case Tool::Bucket:
      return "bucket";
  }
  return "brush";
}

void ToolBox::choose(Tool next) {
  // The memory is written only when the brush is left, so brush, pencil, eraser, brush
  // brings back the brush as it was.
  if (tool == Tool::Brush && next != Tool::Brush) brushMemory = {size, colour};
  if (tool == Tool::Bucket && next != Tool::Bucket) brushMemory.colour = colour;
  switch (next) {
    case Tool::Pencil:
      colour = kPencilColour;
      size = kPencilSize;
      slider = 0;
      sliderAlpha = 0.3f;
      break;
    case Tool::Brush:
      if (tool != Tool::Brush) {
        colour = brushMemory.colour;
        size = brushMemory.size;
        slider = (size - 1) * 5;
        sliderAlpha = 1;
      }
      break;
    case Tool::Eraser:
      // Keeps the size: right after the pencil the eraser is as fine as the pencil.
      colour = kEraserColour;
      sliderAlpha = 1;
      break;
    case Tool::Bucket:
      // The brush's colour, shown at the brush's width in the preview; the slider rests.
      colour = brushMemory.colour;
      size = brushMemory.size;
      slider = (size - 1) * 5;
      sliderAlpha = 0.3f;
      break;
  }
  tool = next;
}

void ToolBox::pick(int colourIndex) {
  if (tool == Tool::Eraser) return;
  colour = std::clamp(colourIndex, 1, kPickableColours);
}

bool ToolBox::slide(int p) {
  if (tool == Tool::Pencil) {
    slider = 0;
    return true;
  }
  if (tool == Tool::Bucket) return true;
  slider = std::clamp(p, 0, 100);
  // round(p / 5) + 1 with halves rounding up, in whole numbers.
  size = std::clamp((2 * slider + 5) / 10 + 1, 1, kSizeCount);
  return false;
}

}  // namespace tilly::colouring
