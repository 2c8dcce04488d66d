// 2D affine transforms of the display tree: local (translate * rotate * scale) and the
// whole chain of parents to content coordinates.
#pragma once
#include <cmath>

#include "engine/core/types.hpp"
#include "engine/display/object.hpp"

namespace engine {

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const {
    return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
  }
  // (this * o)(p) = this(o(p))
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  double det() const { return a * d - b * c; }
  // False when the transform squashes everything (a scale of 0).
  bool invert(Affine& out) const {
    const double k = det();
    if (std::abs(k) < 1e-12) return false;
    out.a = d / k;
    out.b = -b / k;
    out.c = -c / k;
    out.d = a / k;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
  }
  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
};

// An axis-aligned box in an object's local coordinates (origin at its x, y).
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  bool contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// The bounds of boxes placed by transforms, as a group's are of its children: an empty box
// at the origin until the first is added.
class BoxUnion {
 public:
  void add(const Affine& placement, const Box& box);
  const Box& box() const { return box_; }

 private:
  bool any_ = false;
  Box box_;
};

// translate(x, y) * rotate(rotation, clockwise) * scale(xScale, yScale)
Affine localTransform(const DisplayObject& object);
// Every parent's transform applied: local coordinates -> content coordinates.
Affine worldTransform(const DisplayObject& object);
// The object's own box in its local coordinates: [-anchorX w, (1 - anchorX) w] x ...;
// a group's is the bounds of its children, a line's the bounds of its two points.
Box localBox(const DisplayObject& object);
// The box that takes the object's touches: its own box, grown about its centre to at least
// its touch area (DisplayObject::setTouchArea).
Box touchBox(const DisplayObject& object);

}  // namespace engine
