#include "game/coloringbook/history.hpp"

namespace tilly::coloring {

void History::adding(const engine::Strokes& layer) { steps_.push_back({layer.size(), {}}); }

void History::clear(engine::Strokes& layer) {
  if (layer.empty()) return;
  steps_.push_back({0, layer.takeAll()});
}

bool History::undo(engine::Strokes& layer) {
  if (steps_.empty()) return false;
  Step step = std::move(steps_.back());
  steps_.pop_back();
  if (!step.cleared.empty()) {
    // Every step after the clear has been taken back, so the layer is empty again.
    layer.clear();
    layer.append(std::move(step.cleared));
  } else {
    layer.truncate(step.marksBefore);
  }
  return true;
}

size_t History::bytes() const {
  size_t total = steps_.capacity() * sizeof(Step);
  for (const auto& s : steps_) total += s.cleared.capacity() * sizeof(engine::StrokeMark);
  return total;
}

}  // namespace tilly::coloring
