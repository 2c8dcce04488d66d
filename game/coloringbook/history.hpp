// What the undo button can take back: each stroke, fill and clear as one step, newest
// last. A stroke or fill is remembered by the number of marks before it, so taking it
// back costs a few bytes however big the drawing; a clear keeps the marks it took.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/display/paint_layer.hpp"

namespace tilly::colouring {

class History {
 public:
  // A stroke or fill is about to add marks to `layer`; the layer is told, so that the
  // picture its undo shows is kept ready.
  void adding(engine::PaintLayer& layer);
  // Empties `layer`, keeping its marks for undo. Nothing happens on an empty layer.
  void clear(engine::PaintLayer& layer);
  // Takes back the newest step. False when there is none.
  bool undo(engine::PaintLayer& layer);
  size_t steps() const { return steps_.size(); }
  // What the steps keep, for the benchmarks.
  size_t bytes() const;

 private:
  struct Step {
    size_t marksBefore = 0;
    std::unique_ptr<engine::KeptMarks> cleared;  // a clear's marks; none for a stroke
  };
  std::vector<Step> steps_;
};

}  // namespace tilly::colouring
