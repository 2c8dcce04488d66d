// The 16-piece puzzle as the benchmarks play it: opened, and solved piece by piece.
#pragma once
#include <stdexcept>
#include <vector>

#include "bench/support/game_run.hpp"
#include "engine/input/touch.hpp"

namespace bench {

using engine::Phase;
using engine::Point;

// Field k's centre on a board of 4 x 4.
inline Point field16(int k) {
  const float o[] = {-117, -39, 39, 117};
  return {240 + o[(k - 1) % 4], 160 + o[(k - 1) / 4]};
}

inline std::vector<engine::ObjectRef> pieces(GameRun& run) {
  auto all =
      run.find([](const engine::DisplayObject& o) { return o.fields.count("fieldpos") > 0; });
  std::vector<engine::ObjectRef> out(all.size());
  for (auto& p : all) out.at(static_cast<size_t>(p->getInt("num") - 1)) = p;
  return out;
}

inline void openPuzzle16(GameRun& run) {
  run.game().scenes().levelVar = 3;
  run.game().scenes().rotvalue = false;
  run.goTo("puzzle_3");
  run.advance(2800);  // every piece has flown in
}

// Every piece into its own field, 450 ms between drops (no double taps).
inline void solve16(GameRun& run) {
  auto all = pieces(run);
  for (int k = 1; k <= 16; ++k) {
    run.advance(450);
    auto p = all.at(static_cast<size_t>(k - 1));
    auto g = run.grip(p);
    if (!g) throw std::runtime_error("no free spot on a piece");
    const Point to = field16(k);
    const Point d{to.x - p->x, to.y - p->y};
    run.touch(Phase::Began, *g);
    for (int i = 1; i <= 4; ++i) {
      run.e().step();
      run.touch(Phase::Moved, {g->x + d.x * i / 4, g->y + d.y * i / 4});
    }
    run.touch(Phase::Ended, {g->x + d.x, g->y + d.y});
  }
}

}  // namespace bench
