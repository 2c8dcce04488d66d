/*
 * Turns a variant, a layout number and one jitter into a resting point for each loose piece. The
 * random draws are kept apart from the geometry: drawStartPoints makes them and passes the results
 * to startPoints, which gives the same points for the same arguments.
 */
#include "game/puzzle/start_layout.hpp"

#include <array>

namespace tilly::puzzle {

namespace {

using engine::Point;

// The four margin points, two left of the board and two right of it.
constexpr Point kLeftTop{60, 70}, kLeftLow{60, 170}, kRightTop{420, 70}, kRightLow{420, 170};

// Layout n gives pieces 1 to 4 their margin points.
constexpr std::array<std::array<Point, 4>, kDrawnLayouts> kLayouts = {{
    {kLeftTop, kLeftLow, kRightTop, kRightLow},
    {kLeftLow, kLeftTop, kRightTop, kRightLow},
    {kLeftLow, kLeftTop, kRightLow, kRightTop},
    {kRightTop, kRightLow, kLeftLow, kLeftTop},
    {kRightLow, kRightTop, kLeftTop, kLeftLow},
    {kLeftLow, kRightLow, kLeftTop, kRightTop},
    {kRightLow, kRightTop, kLeftLow, kLeftTop},
}};

// The sixteen-piece layout: each point with the signs its jitter is added with.
struct FixedPoint {
  // With a jitter of (10, 5), the second entry, (60, 60) with signs -1 and -1, comes to rest at
  // (50, 55).
  Point at;
  int sx, sy;
};
constexpr std::array<FixedPoint, 16> kFixed = {{
    {{40, 40}, 1, 1},
    {{60, 60}, -1, -1},
    {{40, 80}, -1, 1},
    {{60, 100}, 1, -1},
    {{50, 120}, 1, -1},
    {{80, 120}, 1, 1},
    {{60, 140}, -1, -1},
    {{40, 160}, -1, 1},
    {{420, 40}, 1, -1},
    {{400, 60}, 1, -1},
    {{420, 80}, 1, 1},
    {{400, 100}, -1, -1},
    {{410, 120}, -1, 1},
    {{380, 120}, 1, -1},
    {{400, 140}, -1, 1},
    {{420, 160}, 1, -1},
}};

Point plus(Point p, float dx, float dy) { return {p.x + dx, p.y + dy}; }

}  // namespace

Jitter signedJitter(int dx, int dy, int signCase) {
  switch (signCase) {
    case 2:
      return {-dx, dy};
    case 3:
      return {-dx, -dy};
    case 4:
      return {dx, -dy};
    default:
      return {dx, dy};
  }
}

std::vector<Point> startPoints(const PuzzleVariant& v, int layout, Jitter jitter) {
  const auto dx = static_cast<float>(jitter.dx);
  const auto dy = static_cast<float>(jitter.dy);
  std::vector<Point> out;
  if (v.layout == StartLayout::Fixed) {
    for (const auto& f : kFixed) out.push_back(plus(f.at, f.sx * dx, f.sy * dy));
    return out;
  }
  // Falling back to layout 1 keeps the table index in range.
  if (layout < 1 || layout > kDrawnLayouts) layout = 1;
  const auto& p = kLayouts[static_cast<size_t>(layout - 1)];
  // Each of the four gets its own pair of signs, so a single jitter moves them along four
  // different diagonals.
  out = {plus(p[0], dx, dy), plus(p[1], -dx, -dy), plus(p[2], -dx, dy), plus(p[3], dx, -dy)};
  if (v.layout == StartLayout::Derived) {
    // Each extra piece repeats the jitter signs of the point it borrows, so its distance from that
    // piece stays constant. In layout 1 with jitter (10, 5), piece 4 is at (430, 165) and piece 5
    // at (475, 120).
    out.push_back(plus(p[3], dx + 45, -dy - 45));
    out.push_back(plus(p[0], dx + 45, dy + 45));
    out.push_back(plus(p[1], -dx - 20, -dy - 45));
    out.push_back(plus(p[2], -dx - 20, dy + 45));
    out.push_back(plus(p[3], dx - 15, -dy + 25));
  }
  return out;
}

std::vector<Point> drawStartPoints(const PuzzleVariant& v,
                                   const std::function<int(int, int)>& draw) {
  // Each draw is a statement of its own because C++ leaves the evaluation order of function
  // arguments open.
  const int layout = v.layout == StartLayout::Fixed ? 1 : draw(1, kDrawnLayouts);
  const int dx = draw(v.jitterMin, v.jitterMax);
  const int dy = draw(v.jitterMin, v.jitterMax);
  const int signCase = draw(1, 4);
  return startPoints(v, layout, signedJitter(dx, dy, signCase));
}

}  // namespace tilly::puzzle
