// The paint of a drawing: dots and segments in the order painted. A drawing grows to a
// million of them, so they are kept as small marks rather than display objects, and the
// renderer keeps the layer as one picture, drawing only the marks added since it last
// looked (see render/draw_list.hpp, CachedLayer).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/display/object.hpp"
#include "engine/display/transform.hpp"

namespace engine {

// One dot or segment, in the layer's coordinates.
struct StrokeMark {
  float x, y;    // a dot's centre; a segment's start
  float dx, dy;  // a segment's end, from its start (0 for a dot)
  float width;   // a dot's diameter; a segment's line width
  Color colour;
  bool segment;
};

class Strokes : public DisplayObject {
 public:
  Strokes();
  Kind kind() const override { return Kind::Strokes; }
  // The bounds of the marks in the layer's coordinates, as a group's are of its children
  // (an empty box at the origin without any).
  Box bounds() const;
  float width() const override;
  float height() const override;
  // Does any mark cover this content point?
  bool containsContentPoint(Point content) const override;

  void addDot(Point centre, float diameter, Color colour);
  void addSegment(Point from, Point to, float width, Color colour);
  size_t size() const { return marks_.size(); }
  bool empty() const { return marks_.empty(); }
  const std::vector<StrokeMark>& marks() const { return marks_; }
  // Takes back the newest marks, keeping the first `count`; clear() takes all and gives
  // their memory back.
  void truncate(size_t count);
  void clear();
  // Takes every mark out, memory and all, for the caller to keep (a bin that can be
  // taken back); append() lays kept marks on again after the newest.
  std::vector<StrokeMark> takeAll();
  void append(std::vector<StrokeMark>&& marks);

  // Changes one number on every change that is not an addition at the end: while it
  // stays, the marks are those of then plus those added since.
  uint64_t appendBase() const { return appendBase_; }
  // Tells this layer's kept picture from any other, for the whole run.
  uint64_t cacheKey() const { return cacheKey_; }

 private:
  std::vector<StrokeMark> marks_;
  uint64_t appendBase_ = 0;
  uint64_t cacheKey_;
};

// A mark's own transform inside its layer (a translation; no turn or scale).
Affine markTransform(const StrokeMark& mark);
// A mark's box in its own coordinates, as the dot or segment object it shows would have.
Box markBox(const StrokeMark& mark);
// Every parent's transform applied, the layer's included: mark -> content coordinates.
Affine markWorldTransform(const Strokes& layer, const StrokeMark& mark);

}  // namespace engine
