// Where a frame differs from the one on the screen, as separate rectangles of pixels, so
// that a renderer redraws only those (the menu's turning button and a drifting cloud are
// two small boxes, where one box around both is most of the screen).
#pragma once
#include <functional>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace engine {

// A rectangle of whole device pixels: x, y its top left corner.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  long area() const { return static_cast<long>(width) * height; }
  bool operator==(const PixelRect&) const = default;
};

// The rectangles of a w x h screen showing `shown` (kept as ScreenFrame keeps it) whose
// pixels drawing `next` may change; outside them every pixel stays. Empty when nothing
// changes; the whole screen when a cached layer or the background changes, or when the
// rectangles would cover most of it anyway. They do not overlap.
// drawnWhole: the batches of `next` that a backend cannot draw cut by a rectangle to the
// same pixels as whole (SDL's software renderer scales a picture's copy from the corner of
// what it draws): a rectangle that reaches into one grows to take it all.
std::vector<PixelRect> damagedRects(const DrawList& shown, const DrawList& next, int w, int h,
                                    const std::function<bool(const Batch&)>& drawnWhole = {});

// Whether drawing `b` on a w x h screen may change a pixel of `r`: a redraw cut to `r`
// need not draw a batch that cannot.
bool mayTouch(const Batch& b, const PixelRect& r, int w, int h);

}  // namespace engine
