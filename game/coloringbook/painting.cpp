/*
 * Lays dots and segments on the strokes layer as a finger moves, joining each new point to the
 * last one kept; a move before began or after ended paints nothing.
 */
#include "game/coloringbook/painting.hpp"

namespace tilly::colouring {

void Painter::began(engine::Point p, float width, engine::Colour colour) {
  stroking_ = true;
  strokes_->addDot(p, width, colour);
  points_.clear();
  points_.push_back(p);
}

void Painter::moved(engine::Point p, float width, engine::Colour c) {
  if (!stroking_ || points_.empty() || points_.back() == p) return;
  const engine::Point from = points_.back();
  points_.push_back(p);
  strokes_->addSegment(from, p, width, c);
  strokes_->addDot(p, width, c);
}

void Painter::ended() {
  stroking_ = false;
  points_.clear();
}

}  // namespace tilly::colouring
