// Cutting pictures in memory: turning a photo upright by its orientation tag, the square
// around its middle, and a change of size that averages the pixels it folds together.
#pragma once
#include "engine/render/renderer.hpp"

namespace engine {

// The picture turned as the orientation tag of its camera says (1 to 8, as in a JPEG's
// EXIF data: 1 is upright, 6 needs a quarter turn clockwise, 8 one anticlockwise, 2, 4,
// 5 and 7 are mirrored). Any other value leaves it as it is.
Pixels upright(const Pixels& p, int orientation);

// The part of the picture from (x, y), width x height pixels, kept within the picture.
Pixels cutOut(const Pixels& p, int x, int y, int width, int height);

// The largest square around the picture's middle.
Pixels middleSquare(const Pixels& p);

// The picture at width x height: each new pixel the average of the old ones it covers
// when shrinking (no moire on fine detail), between its neighbours when growing.
Pixels resized(const Pixels& p, int width, int height);

// A sheet of paper, width x height pixels of white, with the picture laid on it as large
// as fits inside `margin` pixels of every edge, in its middle (its clear parts white).
Pixels onPaper(const Pixels& picture, int width, int height, int margin);

}  // namespace engine
