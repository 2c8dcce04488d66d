// A child painting the colouring book on a GameRun: motif 3 chosen, then strokes of a
// finger wandering over the picture until the strokes layer holds n objects.
#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "bench/support/game_run.hpp"
#include "engine/display/paint_layer.hpp"
#include "engine/input/touch.hpp"

namespace bench {

using engine::Phase;
using engine::Point;

struct Painting {
  GameRun& run;
  std::shared_ptr<engine::PaintLayer> strokes;
  Point at{240, 130};
  double heading = 0;
  int steps = 0;
  uint32_t seed = 12345;
  // Where the finger wanders, in content units (the whole picture unless told).
  float left = 25, top = 85, right = 455, bottom = 295;

  explicit Painting(GameRun& r) : run(r) {
    run.goTo("coloringbook.drawing");
    run.advance(2500);  // the motif buttons are in and answer
    auto motif = run.image("coloringbook/images/motiveBtn3.png");
    auto at = motif ? run.grip(motif) : std::nullopt;
    if (!at) throw std::runtime_error("no motif button to tap");
    run.tap(*at);
    run.advance(1400);
    auto found = run.find(
        [](const engine::DisplayObject& o) { return o.kind() == engine::Kind::PaintLayer; });
    if (found.size() != 1) throw std::runtime_error("no strokes layer");
    strokes = std::static_pointer_cast<engine::PaintLayer>(found[0]);
    run.e().step();
  }
  float random() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  }
  // A finger wandering over the picture, 5 units a move, clear of the control bar at the top.
  void begin() {
    at = {left + 5 + (right - left - 10) * random(), top + 5 + (bottom - top - 10) * random()};
    run.touch(Phase::Began, at);
    steps = 0;
  }
  void move() {
    heading += (random() - 0.5) * 0.8;
    Point next{at.x + static_cast<float>(5 * std::cos(heading)),
               at.y + static_cast<float>(5 * std::sin(heading))};
    if (next.x < left || next.x > right || next.y < top || next.y > bottom) {
      heading += 3.14159;
      next = {std::clamp(next.x, left, right), std::clamp(next.y, top, bottom)};
    }
    at = next;
    run.touch(Phase::Moved, at);
    ++steps;
  }
  void end() { run.touch(Phase::Ended, at); }
  // Strokes of 300 moves until the layer holds n objects, a frame every 50 moves.
  void paintUpTo(size_t n) {
    begin();
    if (strokes->size() == 0) throw std::runtime_error("the board takes no paint");
    while (strokes->size() < n) {
      move();
      if (steps % 50 == 0) run.e().step();
      if (steps >= 300 && strokes->size() + 1 < n) {
        end();
        begin();
      }
    }
    end();
    run.e().step();
  }
};

}  // namespace bench
