#include "game/coloringbook/painting.hpp"

namespace tilly::coloring {

void Painter::dot(engine::Point p, float width, engine::Color c) {
  auto d = display_.newCircle(strokes_.get(), p.x, p.y, width / 2);
  d->setFillColor(c.r, c.g, c.b, c.a);
}

void Painter::began(engine::Point p, float width, engine::Color colour) {
  stroking_ = true;
  dot(p, width, colour);
  points_.clear();
  points_.push_back(p);
}

void Painter::moved(engine::Point p, float width, engine::Color c) {
  if (!stroking_ || points_.empty() || points_.back() == p) return;
  const engine::Point from = points_.back();
  points_.push_back(p);
  auto segment = display_.newLine(strokes_.get(), from.x, from.y, p.x, p.y);
  segment->strokeWidth = width;
  segment->setFillColor(c.r, c.g, c.b, c.a);
  dot(p, width, c);
}

void Painter::ended() {
  stroking_ = false;
  points_.clear();
}

}  // namespace tilly::coloring
