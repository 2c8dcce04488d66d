// Paint on the strokes layer: a dot where the finger goes down, then a segment and a dot
// for every new point it reaches, so every joint and both ends of a stroke are round.
#pragma once
#include <memory>
#include <vector>

#include "engine/display/paint_layer.hpp"

namespace tilly::colouring {

class Painter {
 public:
  explicit Painter(std::shared_ptr<engine::PaintLayer> strokes) : strokes_(std::move(strokes)) {}

  // Points are in the strokes layer's coordinates; width and colour are read anew at
  // every event.
  void began(engine::Point p, float width, engine::Colour colour);
  // Ignored outside a stroke and when p repeats the last point.
  void moved(engine::Point p, float width, engine::Colour colour);
  void ended();
  bool stroking() const { return stroking_; }

 private:
  std::shared_ptr<engine::PaintLayer> strokes_;
  std::vector<engine::Point> points_;  // the stroke in progress
  bool stroking_ = false;
};

}  // namespace tilly::colouring
