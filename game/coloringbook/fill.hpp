// The paint bucket's region: the pixels a tap reaches in the picture as the child sees it,
// bounded by everything of another colour. Gaps of one or two pixels in a boundary are
// closed, so a hand-drawn outline that does not quite meet keeps the paint in.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/display/paint_layer.hpp"
#include "engine/render/renderer.hpp"

namespace tilly::colouring {

// The pixels x0..x1 (both included) of row y.
struct Span {
  int y, x0, x1;
};

// The region of the picture around pixel (x, y), as rows of spans from top to bottom.
// Empty when (x, y) lies outside the picture or on a boundary too narrow to fill.
std::vector<Span> fillRegion(const engine::Pixels& picture, int x, int y);

// Lays a region found in a picture of the content rectangle at `origin`, `scale` pixels to
// the unit, into the layer: one line per span, a little thicker than its row so that
// neighbouring rows overlap and no seam shows between them.
void layFill(engine::PaintLayer& layer, const std::vector<Span>& spans, float scale,
             engine::Point origin, engine::Colour colour);

}  // namespace tilly::colouring
