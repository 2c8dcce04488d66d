#include "game/coloringbook/history.hpp"

namespace tilly::colouring {

void History::adding(engine::PaintLayer& layer) {
  steps_.push_back({layer.size(), {}});
  layer.startStep();
}

void History::clear(engine::PaintLayer& layer) {
  if (layer.empty()) return;
  steps_.push_back({0, std::make_unique<engine::KeptMarks>(layer.takeAll())});
}

bool History::undo(engine::PaintLayer& layer) {
  if (steps_.empty()) return false;
  Step step = std::move(steps_.back());
  steps_.pop_back();
  if (step.cleared) {
    // Every step after the clear has been taken back, so the layer is empty again and
    // takes its marks back as they were.
    layer.putBack(std::move(*step.cleared));
  } else {
    layer.truncate(step.marksBefore);
  }
  return true;
}

size_t History::bytes() const {
  size_t total = steps_.capacity() * sizeof(Step);
  for (const auto& s : steps_)
    if (s.cleared) total += sizeof(engine::KeptMarks) + s.cleared->bytes();
  return total;
}

}  // namespace tilly::colouring
