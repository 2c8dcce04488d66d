// Paint on the strokes layer: a dot where the finger goes down, then a segment and a dot
// for every new point it reaches, so every joint and both ends of a stroke are round.
#pragma once
#include <memory>
#include <vector>

#include "engine/display/display.hpp"

namespace tilly::coloring {

class Painter {
 public:
  Painter(engine::Display& display, std::shared_ptr<engine::Group> strokes)
      : display_(display), strokes_(std::move(strokes)) {}

  // Points are in the strokes layer's coordinates; width and colour are read anew at
  // every event.
  void began(engine::Point p, float width, engine::Color colour);
  // Ignored outside a stroke and when p repeats the last point.
  void moved(engine::Point p, float width, engine::Color colour);
  void ended();
  bool stroking() const { return stroking_; }

 private:
  void dot(engine::Point p, float width, engine::Color colour);
  engine::Display& display_;
  std::shared_ptr<engine::Group> strokes_;
  std::vector<engine::Point> points_;  // the stroke in progress
  bool stroking_ = false;
};

}  // namespace tilly::coloring
