#include "game/puzzle/reach.hpp"

#include <algorithm>
#include <cmath>

namespace tilly::puzzle {

namespace {

using engine::Box;
using engine::Point;

Point clampTo(Point p, float half, const Box& screen) {
  // A screen narrower than a tile keeps the tile centred on it.
  const auto axis = [half](float v, float lo, float hi) {
    return lo + half > hi - half ? (lo + hi) / 2 : std::clamp(v, lo + half, hi - half);
  };
  return {axis(p.x, screen.x0, screen.x1), axis(p.y, screen.y0, screen.y1)};
}

bool overlaps(Point p, float half, const Box& b) {
  return p.x + half > b.x0 && p.x - half < b.x1 && p.y + half > b.y0 && p.y - half < b.y1;
}

bool clear(Point p, float half, const std::vector<Box>& controls) {
  return std::none_of(controls.begin(), controls.end(),
                      [&](const Box& b) { return overlaps(p, half, b); });
}

float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

Point inReach(Point centre, float half, const Box& screen, const std::vector<Box>& controls) {
  const Point onScreen = clampTo(centre, half, screen);
  if (clear(onScreen, half, controls)) return onScreen;
  // Pushed off each control it covers, on each side; the nearest place that is on the
  // screen and clear of every control wins. Controls sit at the screen's edges, so pushing
  // off one never has to pass another, and one round of candidates finds a place.
  Point best = onScreen;
  float bestDistance = INFINITY;
  for (const Box& b : controls) {
    if (!overlaps(onScreen, half, b)) continue;
    for (const Point c : {Point{onScreen.x, b.y0 - half}, Point{onScreen.x, b.y1 + half},
                          Point{b.x0 - half, onScreen.y}, Point{b.x1 + half, onScreen.y}}) {
      const Point p = clampTo(c, half, screen);
      if (!clear(p, half, controls)) continue;
      if (const float d = distance(p, centre); d < bestDistance) {
        best = p;
        bestDistance = d;
      }
    }
  }
  return best;
}

}  // namespace tilly::puzzle
