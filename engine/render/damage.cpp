#include "engine/render/damage.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/same_frame.hpp"

namespace engine {
namespace {

// Pixels a triangle may touch beyond its vertices' box: rounding to whole pixels (SDL's
// software renderer puts upright pictures on them) and edges sampled half a pixel out.
constexpr int kMargin = 2;
// Rectangles this close are drawn as one: a redraw's every draw call costs the same
// set-up whatever it covers, and two boxes a few pixels apart cost more than one.
constexpr int kJoin = 16;
// Past this share of the screen, or this many rectangles, the whole screen is drawn.
constexpr double kMostShare = 0.6;
constexpr size_t kMostRects = 16;

// The pixels a batch covers; nullopt when a vertex is not a number.
std::optional<PixelRect> boundsOf(const Batch& b, int w, int h) {
  if (b.vertices.empty() || b.indices.empty()) return PixelRect{};
  float x0 = b.vertices[0].x, x1 = x0, y0 = b.vertices[0].y, y1 = y0;
  for (const Vertex& v : b.vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return std::nullopt;
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  const auto clampX = [w](float x) { return static_cast<int>(std::clamp(x, 0.f, float(w))); };
  const auto clampY = [h](float y) { return static_cast<int>(std::clamp(y, 0.f, float(h))); };
  const int left = clampX(std::floor(x0) - kMargin), right = clampX(std::ceil(x1) + kMargin);
  const int top = clampY(std::floor(y0) - kMargin), bottom = clampY(std::ceil(y1) + kMargin);
  return PixelRect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool near(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.width + kJoin && b.x <= a.x + a.width + kJoin &&
         a.y <= b.y + b.height + kJoin && b.y <= a.y + a.height + kJoin;
}

PixelRect joined(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width);
  const int y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Joins rectangles that overlap or nearly touch until none do.
void join(std::vector<PixelRect>& rects) {
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < rects.size() && !again; ++i)
      for (size_t j = i + 1; j < rects.size() && !again; ++j)
        if (near(rects[i], rects[j])) {
          rects[i] = joined(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<long>(j));
          again = true;
        }
  }
}

bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool contains(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x && a.y <= b.y && b.x + b.width <= a.x + a.width &&
         b.y + b.height <= a.y + a.height;
}

// Grows every rectangle that cuts into one of `whole` to take it in, until none does.
void takeInWhole(std::vector<PixelRect>& rects, const std::vector<PixelRect>& whole) {
  for (bool again = true; again;) {
    again = false;
    for (auto& r : rects)
      for (const auto& b : whole)
        if (overlap(r, b) && !contains(r, b)) {
          r = joined(r, b);
          again = true;
        }
    if (again) join(rects);
  }
}

}  // namespace

bool mayTouch(const Batch& b, const PixelRect& r, int w, int h) {
  const auto touched = boundsOf(b, w, h);
  return !touched || overlap(*touched, r);
}

std::vector<PixelRect> damagedRects(const DrawList& shown, const DrawList& next, int w, int h,
                                    const std::function<bool(const Batch&)>& drawnWhole) {
  const std::vector<PixelRect> all{{0, 0, w, h}};
  if (w <= 0 || h <= 0) return {};
  if (shown.background != next.background) return all;
  std::vector<PixelRect> rects;
  // Adds where an item was or is; false when that is the whole screen.
  auto add = [&](const DrawItem& item) {
    if (item.type == DrawItem::Type::Cached) return false;  // a picture of the whole screen
    auto r = boundsOf(item.batch, w, h);
    if (!r) return false;
    if (r->area() > 0) rects.push_back(*r);
    return true;
  };
  const size_t common = std::min(shown.items.size(), next.items.size());
  for (size_t i = 0; i < common; ++i)
    if (!sameItem(shown.items[i], next.items[i]) && !(add(shown.items[i]) && add(next.items[i])))
      return all;
  for (size_t i = common; i < shown.items.size(); ++i)
    if (!add(shown.items[i])) return all;
  for (size_t i = common; i < next.items.size(); ++i)
    if (!add(next.items[i])) return all;
  join(rects);
  if (drawnWhole && !rects.empty()) {
    std::vector<PixelRect> whole;
    for (const auto& item : next.items)
      if (item.type == DrawItem::Type::Batch && drawnWhole(item.batch))
        if (auto r = boundsOf(item.batch, w, h)) whole.push_back(*r);
    takeInWhole(rects, whole);
  }
  long area = 0;
  for (const auto& r : rects) area += r.area();
  if (rects.size() > kMostRects || area > kMostShare * w * h) return all;
  return rects;
}

}  // namespace engine
