// The paint of a drawing: dots and segments in the order painted. A drawing grows to a
// million of them, so they are kept as small marks rather than display objects, and the
// renderer keeps the layer as one picture, drawing only the marks added since it last
// looked, and a few pictures of it at earlier counts to draw from after a take-back (see
// render/draw_list.hpp, CachedLayer).
#pragma once
#include <algorithm>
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
  Colour colour;
  bool segment;
};

// Marks added in one go, uninterrupted by a take-back: from `start` up to the next run's.
// A run's id is never given again, so the id of the run that holds a layer's mark k - 1
// tells the layer's first k marks from any other first k marks it has had.
struct MarkRun {
  size_t start;
  uint64_t id;
};

// Marks taken out of a layer with what tells them apart, to be put back as they were.
struct KeptMarks {
  std::vector<StrokeMark> marks;
  std::vector<MarkRun> runs;
  std::vector<size_t> steps;  // where their steps began (PaintLayer::startStep)
  size_t bytes() const {
    return marks.capacity() * sizeof(StrokeMark) + runs.capacity() * sizeof(MarkRun) +
           steps.capacity() * sizeof(size_t);
  }
};

class PaintLayer : public DisplayObject {
 public:
  PaintLayer();
  Kind kind() const override { return Kind::PaintLayer; }
  // The bounds of the marks in the layer's coordinates, as a group's are of its children
  // (an empty box at the origin without any).
  Box bounds() const;
  float width() const override;
  float height() const override;
  // Does any mark cover this content point?
  bool containsContentPoint(Point content) const override;

  void addDot(Point centre, float diameter, Colour colour);
  void addSegment(Point from, Point to, float width, Colour colour);
  size_t size() const { return marks_.size(); }
  bool empty() const { return marks_.empty(); }
  const std::vector<StrokeMark>& marks() const { return marks_; }
  // Takes back the newest marks, keeping the first `count`; clear() takes all and gives
  // their memory back.
  void truncate(size_t count);
  void clear();
  // Takes every mark out, memory and all, for the caller to keep (a bin that can be
  // taken back).
  KeptMarks takeAll();
  // Lays marks on after the newest, as new paint.
  void append(std::vector<StrokeMark>&& marks);
  // Lays kept marks back. On an empty layer they are the very marks they were, so that a
  // picture kept of them (see stampAt) shows them again; on paint they are new paint.
  void putBack(KeptMarks&& kept);

  // A step that undo takes back whole (a stroke, a fill) begins here, at the present
  // count: a picture of the layer as it is now is what the next take-back shows. Steps
  // taken back go with their marks.
  void startStep();
  // The count at which the newest step below `count` began; 0 when none did.
  size_t stepBelow(size_t count) const;

  // What tells the first `count` marks from any other first `count` marks this layer has
  // had: equal stamps at equal counts mean the same marks. 0 for none; only meaningful for
  // count <= size().
  uint64_t stampAt(size_t count) const;
  // Are these the layer's first `count` marks still (a picture of them still right)?
  bool holds(size_t count, uint64_t stamp) const {
    return count <= marks_.size() && stampAt(count) == stamp;
  }
  // The runs the marks are in, oldest first: with the count, what tells these marks from
  // any others the layer has had (see sharedWith).
  const std::vector<MarkRun>& runs() const { return runs_; }
  // How many of the first marks this layer holds now are the first of the `count` marks
  // it held when its runs were `runs`: what a copy of those need not be sent again.
  size_t sharedWith(const std::vector<MarkRun>& runs, size_t count) const;
  // The marks last taken out, while they may still be put back: how many they were, and
  // whether their first `count` had this stamp (a picture of them may be worth keeping).
  size_t takenCount() const { return takenCount_; }
  bool heldWhenTaken(size_t count, uint64_t stamp) const;
  // The most marks the layer has held since it was last cleared: taking marks back, or
  // the bin, leaves it, so the pictures kept of a big drawing are spaced alike all the way
  // back.
  size_t reach() const { return reach_; }
  // Tells this layer's kept picture from any other, for the whole run.
  uint64_t cacheKey() const { return cacheKey_; }

 private:
  // New marks go on at the end: into the newest run, or one of their own after a change.
  void adding();
  void added() { reach_ = std::max(reach_, marks_.size()); }
  void forgetTaken();

  std::vector<StrokeMark> marks_;
  std::vector<MarkRun> runs_;
  std::vector<size_t> steps_;  // where steps began, in order
  bool runOpen_ = false;       // may the next mark join the newest run?
  // The runs of the marks last taken out (a few bytes: one a take-back), until they are
  // put back or the layer is cleared.
  std::vector<MarkRun> takenRuns_;
  size_t takenCount_ = 0;
  size_t reach_ = 0;
  uint64_t cacheKey_;
};

// A mark's own transform inside its layer (a translation; no turn or scale).
Affine markTransform(const StrokeMark& mark);
// A mark's box in its own coordinates, as the dot or segment object it shows would have.
Box markBox(const StrokeMark& mark);
// Every parent's transform applied, the layer's included: mark -> content coordinates.
Affine markWorldTransform(const PaintLayer& layer, const StrokeMark& mark);

}  // namespace engine
