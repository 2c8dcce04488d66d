#include "engine/backend/sdl/software_triangles.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine::software_triangles {
namespace {

// Half of what SDL's int holds: room for its rounding of corners to whole pixels.
constexpr int64_t kLimit = INT_MAX / 2;

// A corner as SDL's software renderer takes it: texels and half pixels, cut toward zero.
struct Corner {
  int64_t sx, sy, x, y;
};

Corner corner(const SDL_Vertex& v, int width, int height) {
  return {static_cast<int>(v.tex_coord.x * width), static_cast<int>(v.tex_coord.y * height),
          static_cast<int64_t>(static_cast<int>(v.position.x)) * 2,
          static_cast<int64_t>(static_cast<int>(v.position.y)) * 2};
}

int64_t reach(const Corner& c) { return std::max(std::llabs(c.sx), std::llabs(c.sy)); }

int64_t doubledArea(const Corner& a, const Corner& b, const Corner& c) {
  return std::llabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

bool safe(const Corner& a, const Corner& b, const Corner& c) {
  return reach(c) * doubledArea(a, b, c) <= kLimit;
}

// Whether the six indices from `i` are the upright rectangle the draw builder makes of four
// corners: SDL's software renderer copies such a pair as a rectangle, not as triangles.
bool uprightQuadAt(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, size_t i) {
  constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (i + 6 > indices.size()) return false;
  const int base = indices[i];
  if (base < 0 || static_cast<size_t>(base) + 4 > v.size()) return false;
  for (int k = 0; k < 6; ++k)
    if (indices[i + k] != base + kQuad[k]) return false;
  const SDL_Vertex* c = &v[static_cast<size_t>(base)];
  return c[0].position.y == c[1].position.y && c[1].position.x == c[2].position.x &&
         c[2].position.y == c[3].position.y && c[3].position.x == c[0].position.x;
}

// The triangle's corners turned (keeping its winding) so that the one nearest the texture's
// origin comes last, where SDL multiplies it.
void lastNearestOrigin(int* t, const std::vector<SDL_Vertex>& v, int width, int height) {
  int best = 2;
  int64_t nearest = reach(corner(v[static_cast<size_t>(t[2])], width, height));
  for (int k = 0; k < 2; ++k) {
    const int64_t r = reach(corner(v[static_cast<size_t>(t[k])], width, height));
    if (r < nearest) nearest = r, best = k;
  }
  const int turned[3] = {t[(best + 1) % 3], t[(best + 2) % 3], t[best]};
  std::copy(turned, turned + 3, t);
}

bool triangleSafe(const int* t, const std::vector<SDL_Vertex>& v, int width, int height) {
  return safe(corner(v[static_cast<size_t>(t[0])], width, height),
              corner(v[static_cast<size_t>(t[1])], width, height),
              corner(v[static_cast<size_t>(t[2])], width, height));
}

SDL_Vertex mix(const SDL_Vertex& p, const SDL_Vertex& q, float t) {
  auto colour = [t](Uint8 a, Uint8 b) {
    return static_cast<Uint8>(std::lround(a + (static_cast<float>(b) - a) * t));
  };
  return {{p.position.x + (q.position.x - p.position.x) * t,
           p.position.y + (q.position.y - p.position.y) * t},
          {colour(p.color.r, q.color.r), colour(p.color.g, q.color.g), colour(p.color.b, q.color.b),
           colour(p.color.a, q.color.a)},
          {p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t,
           p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t}};
}

// Cuts triangles into n x n, adding the new corners to `v`.
class Cutter {
 public:
  Cutter(std::vector<SDL_Vertex>& v, int n) : v_(v), n_(n) {}

  void cut(const int* t, std::vector<int>& out) {
    for (int i = 0; i < n_; ++i)
      for (int j = 0; i + j < n_; ++j) {
        const int a = point(t, i, j), b = point(t, i + 1, j), c = point(t, i, j + 1);
        out.insert(out.end(), {a, b, c});
        if (i + j + 1 < n_) out.insert(out.end(), {b, point(t, i + 1, j + 1), c});
      }
  }

 private:
  // The point i steps from the first corner towards the second and j towards the third.
  int point(const int* t, int i, int j) {
    if (i == 0 && j == 0) return t[0];
    if (i == n_ && j == 0) return t[1];
    if (i == 0 && j == n_) return t[2];
    if (j == 0) return add(onEdge(t[0], t[1], i));
    if (i == 0) return add(onEdge(t[0], t[2], j));
    if (i + j == n_) return add(onEdge(t[1], t[2], j));
    const SDL_Vertex ab = mix(v_[static_cast<size_t>(t[0])], v_[static_cast<size_t>(t[1])],
                              static_cast<float>(i + j) / n_);
    const SDL_Vertex ac = mix(v_[static_cast<size_t>(t[0])], v_[static_cast<size_t>(t[2])],
                              static_cast<float>(i + j) / n_);
    return add(mix(ab, ac, static_cast<float>(j) / (i + j)));
  }

  // Worked out from the lower-numbered end, so the triangle on the edge's other side, cut
  // the same, gets the very same point and the edge stays closed.
  SDL_Vertex onEdge(int from, int to, int k) const {
    if (from > to) std::swap(from, to), k = n_ - k;
    return mix(v_[static_cast<size_t>(from)], v_[static_cast<size_t>(to)],
               static_cast<float>(k) / n_);
  }

  int add(const SDL_Vertex& p) {
    v_.push_back(p);
    return static_cast<int>(v_.size() - 1);
  }

  std::vector<SDL_Vertex>& v_;
  int n_;
};

// Cuts every slanted triangle into n x n and turns each piece that needs it; false when a
// piece is still too large.
bool cutAll(std::vector<SDL_Vertex>& v, const std::vector<int>& indices, int n, int width,
            int height, std::vector<int>& out) {
  Cutter cutter(v, n);
  for (size_t i = 0; i + 3 <= indices.size();) {
    if (uprightQuadAt(v, indices, i)) {
      out.insert(out.end(), indices.begin() + static_cast<long>(i),
                 indices.begin() + static_cast<long>(i + 6));
      i += 6;
      continue;
    }
    const size_t first = out.size();
    cutter.cut(&indices[i], out);
    for (size_t k = first; k < out.size(); k += 3) {
      if (triangleSafe(&out[k], v, width, height)) continue;
      lastNearestOrigin(&out[k], v, width, height);
      if (!triangleSafe(&out[k], v, width, height)) return false;
    }
    i += 3;
  }
  return true;
}

}  // namespace

bool mapsSafely(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width,
                int height) {
  return safe(corner(a, width, height), corner(b, width, height), corner(c, width, height));
}

std::optional<std::vector<int>> keepInRange(std::vector<SDL_Vertex>& vertices,
                                            const std::vector<int>& indices, int width,
                                            int height) {
  for (int index : indices)
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) return std::nullopt;
  bool anyUnsafe = false;
  for (size_t i = 0; i + 3 <= indices.size() && !anyUnsafe;) {
    if (uprightQuadAt(vertices, indices, i)) {
      i += 6;
      continue;
    }
    anyUnsafe = !triangleSafe(&indices[i], vertices, width, height);
    i += 3;
  }
  if (!anyUnsafe) return std::nullopt;
  std::vector<int> turned = indices;
  int n = 1;
  for (size_t i = 0; i + 3 <= turned.size();) {
    if (uprightQuadAt(vertices, turned, i)) {
      i += 6;
      continue;
    }
    int* t = &turned[i];
    i += 3;
    if (triangleSafe(t, vertices, width, height)) continue;
    lastNearestOrigin(t, vertices, width, height);
    if (triangleSafe(t, vertices, width, height)) continue;
    int64_t largest = 0;
    for (int k = 0; k < 3; ++k)
      largest =
          std::max(largest, reach(corner(vertices[static_cast<size_t>(t[k])], width, height)));
    const Corner a = corner(vertices[static_cast<size_t>(t[0])], width, height);
    const Corner b = corner(vertices[static_cast<size_t>(t[1])], width, height);
    const Corner c = corner(vertices[static_cast<size_t>(t[2])], width, height);
    const double needed = static_cast<double>(largest) * doubledArea(a, b, c) / kLimit;
    n = std::max(n, static_cast<int>(std::ceil(std::sqrt(needed))));
  }
  if (n == 1) return turned;
  // Pieces land on whole pixels, so a few may still come out too large: cut finer then.
  const size_t original = vertices.size();
  for (; n <= 256; n *= 2) {
    std::vector<int> out;
    if (cutAll(vertices, indices, n, width, height, out)) return out;
    vertices.resize(original);
  }
  return std::vector<int>{};  // left out rather than read from outside the texture
}

}  // namespace engine::software_triangles
