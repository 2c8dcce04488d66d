// A puzzle solved through the protocol as a finger solves it: each loose tile turned until
// it stands upright (when tiles come turned) and dragged onto its field.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/game/puzzle/puzzle_fixture.hpp"
#include "tests/support/protocol.hpp"

namespace tilly::testing {

// `steps` is a JourneySteps driver on a dealt puzzle of `variant` (1 to 3); stops when
// `solved` says so, or after 60 tries.
template <class Steps>
void solvePuzzle(Steps& steps, int variant, bool turning, const std::function<bool()>& solved) {
  using engine::json::Value;
  for (int attempt = 0; attempt < 60 && !solved(); ++attempt) {
    std::vector<const Value*> loose;
    const Value root = steps.tree();
    all(
        root, [](const Value& n) { return n.get("fields")->get("fieldpos") && flag(n, "touch"); },
        loose);
    if (loose.empty()) {
      steps.advance(700);
      continue;
    }
    const Value& piece = *loose.back();
    const engine::Point at = centre(piece);
    if (turning) {
      const int turns = (5 - int(number(*piece.get("fields"), "direction"))) % 4;
      if (turns > 0) {
        steps.advance(450);
        steps.tap(at);
        for (int i = 0; i < turns; ++i) {
          steps.advance(100);
          steps.tap(at);
        }
        steps.advance(500);
      }
    }
    const engine::Point to = designField(variant, int(number(*piece.get("fields"), "num")));
    steps.advance(450);
    steps.touch("began", at);
    for (int i = 1; i <= 4; ++i) {
      steps.advance(1000.0 / 60);
      steps.touch("moved", {at.x + (to.x - at.x) * i / 4, at.y + (to.y - at.y) * i / 4});
    }
    steps.touch("ended", to);
  }
}

}  // namespace tilly::testing
