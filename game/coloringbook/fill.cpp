#include "game/coloringbook/fill.hpp"

#include <algorithm>
#include <cstdlib>

namespace tilly::colouring {

namespace {

// How far a pixel's channels may stray from the tapped colour and still count as the same
// paint: the soft edges of a dot and the line art's smoothing stay boundaries.
constexpr int kTolerance = 48;

struct Grid {
  int w, h;
  std::vector<uint8_t> cells;
  uint8_t& at(int x, int y) {
    return cells[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  }
};

}  // namespace

std::vector<Span> fillRegion(const engine::Pixels& picture, int x, int y) {
  const int w = picture.width, h = picture.height;
  if (x < 0 || y < 0 || x >= w || y >= h ||
      picture.rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
    return {};
  const uint8_t* px = picture.rgba.data();
  const auto index = [w](int cx, int cy) {
    return (static_cast<size_t>(cy) * static_cast<size_t>(w) + static_cast<size_t>(cx)) * 4;
  };
  const uint8_t* seed = px + index(x, y);

  // 1: same colour as the tap; 0: a boundary.
  Grid same{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h))};
  for (int cy = 0; cy < h; ++cy)
    for (int cx = 0; cx < w; ++cx) {
      const uint8_t* p = px + index(cx, cy);
      same.at(cx, cy) = std::abs(p[0] - seed[0]) <= kTolerance &&
                        std::abs(p[1] - seed[1]) <= kTolerance &&
                        std::abs(p[2] - seed[2]) <= kTolerance;
    }

  // Open: no boundary within one pixel, so a gap of two pixels has no open pixel in it and
  // the flood cannot pass. The screen's edge is no boundary: paint reaches it. Three across,
  // then three down, as two passes.
  Grid across{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h))};
  for (int cy = 0; cy < h; ++cy)
    for (int cx = 0; cx < w; ++cx)
      across.at(cx, cy) = same.at(cx, cy) && (cx == 0 || same.at(cx - 1, cy)) &&
                          (cx + 1 == w || same.at(cx + 1, cy));
  Grid open{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h))};
  for (int cy = 0; cy < h; ++cy)
    for (int cx = 0; cx < w; ++cx)
      open.at(cx, cy) = across.at(cx, cy) && (cy == 0 || across.at(cx, cy - 1)) &&
                        (cy + 1 == h || across.at(cx, cy + 1));

  // A tap right beside a line starts from the nearest open pixel.
  int sx = -1, sy = -1;
  for (int r = 0; r <= 2 && sx < 0; ++r)
    for (int dy = -r; dy <= r && sx < 0; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && open.at(nx, ny)) {
          sx = nx;
          sy = ny;
          break;
        }
      }
  if (sx < 0) return {};

  // Scanline flood over the open pixels; 2 marks the region.
  std::vector<std::pair<int, int>> todo{{sx, sy}};
  while (!todo.empty()) {
    auto [cx, cy] = todo.back();
    todo.pop_back();
    if (open.at(cx, cy) != 1) continue;
    int l = cx, r = cx;
    while (l > 0 && open.at(l - 1, cy) == 1) --l;
    while (r + 1 < w && open.at(r + 1, cy) == 1) ++r;
    for (int i = l; i <= r; ++i) open.at(i, cy) = 2;
    for (int ny : {cy - 1, cy + 1}) {
      if (ny < 0 || ny >= h) continue;
      for (int i = l; i <= r; ++i)
        if (open.at(i, ny) == 1 && (i == l || open.at(i - 1, ny) != 1)) todo.push_back({i, ny});
    }
  }

  // The region's runs, row by row.
  std::vector<std::vector<Span>> runs(static_cast<size_t>(h));
  for (int cy = 0; cy < h; ++cy)
    for (int cx = 0; cx < w;) {
      if (open.at(cx, cy) != 2) {
        ++cx;
        continue;
      }
      int end = cx;
      while (end + 1 < w && open.at(end + 1, cy) == 2) ++end;
      runs[static_cast<size_t>(cy)].push_back({cy, cx, end});
      cx = end + 1;
    }

  // The region grown by two pixels, so the paint runs under the soft edge of the lines
  // around it and leaves no white seam: each row takes the runs of the rows near it,
  // widened and merged.
  constexpr int kGrow = 2;
  std::vector<Span> spans, near;
  for (int cy = 0; cy < h; ++cy) {
    near.clear();
    for (int ny = std::max(0, cy - kGrow); ny <= std::min(h - 1, cy + kGrow); ++ny)
      for (const Span& s : runs[static_cast<size_t>(ny)])
        near.push_back({cy, std::max(0, s.x0 - kGrow), std::min(w - 1, s.x1 + kGrow)});
    std::sort(near.begin(), near.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    for (const Span& s : near) {
      if (!spans.empty() && spans.back().y == cy && s.x0 <= spans.back().x1 + 1) {
        spans.back().x1 = std::max(spans.back().x1, s.x1);
      } else {
        spans.push_back(s);
      }
    }
  }
  return spans;
}

void layFill(engine::PaintLayer& layer, const std::vector<Span>& spans, float scale,
             engine::Point origin, engine::Colour colour) {
  const float thickness = 1.5f / scale;
  for (const Span& s : spans) {
    const float y = origin.y + (static_cast<float>(s.y) + 0.5f) / scale;
    const engine::Point from =
        layer.contentToLocal({origin.x + static_cast<float>(s.x0) / scale, y});
    const engine::Point to =
        layer.contentToLocal({origin.x + static_cast<float>(s.x1 + 1) / scale, y});
    layer.addSegment(from, to, thickness, colour);
  }
}

}  // namespace tilly::colouring
