// Where a loose tile may rest: wholly on the visible screen and clear of the controls, so
// every tile can always be grabbed again and every puzzle can always be finished.
#pragma once
#include <vector>

#include "engine/core/types.hpp"
#include "engine/display/transform.hpp"

namespace tilly::puzzle {

// The nearest point to `centre` at which a square of half-size `half` (content units) lies
// inside `screen` and overlaps none of `controls`. A place that is already in reach is
// kept as it is.
engine::Point inReach(engine::Point centre, float half, const engine::Box& screen,
                      const std::vector<engine::Box>& controls);

}  // namespace tilly::puzzle
