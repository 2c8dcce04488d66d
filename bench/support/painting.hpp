// A child painting the colouring book on a GameRun: motif 3 chosen, then strokes of a
// finger wandering over the picture until the strokes layer holds n marks, with the bucket
// poured among them where asked.
#pragma once
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/support/game_run.hpp"
#include "engine/display/paint_layer.hpp"
#include "engine/input/touch.hpp"

namespace bench {

using engine::Phase;
using engine::Point;

// A button of the colouring book (its picture's file name) tapped where a finger would.
inline void tapButton(GameRun& run, const char* file) {
  auto button = run.image(std::string("coloringbook/images/") + file);
  auto at = button ? run.grip(button) : std::nullopt;
  if (!at) throw std::runtime_error(std::string("no ") + file + " to tap");
  run.tap(*at);
}

struct Painting {
  GameRun& run;
  std::shared_ptr<engine::PaintLayer> strokes;
  Point at{240, 130};
  double heading = 0;
  int steps = 0;
  uint32_t seed = 12345;
  // Where the finger wanders, in content units: the picture clear of the exit, save, bin
  // and undo buttons at the top and of the tool bar below.
  float left = 70, top = 70, right = 400, bottom = 210;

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
  // A finger wandering over the picture, 5 units a move.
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

  struct Painted {
    int strokes = 0, fills = 0;
    double slowestFill = 0;  // ms, the tap and its frame
  };
  // Strokes of 300 moves until the layer holds n marks, a frame every 50 moves and after
  // each stroke; with `fillEvery`, the bucket poured at a random point of the painting
  // after every so many strokes (and the brush taken again).
  Painted paintUpTo(size_t n, int fillEvery = 0) {
    Painted painted;
    while (strokes->size() < n) {
      begin();
      if (strokes->size() == 0) throw std::runtime_error("the board takes no paint");
      while (steps < 300 && strokes->size() < n) {
        move();
        if (steps % 50 == 0) run.e().step();
      }
      end();
      run.e().step();
      if (fillEvery > 0 && ++painted.strokes % fillEvery == 0) {
        pour();
        painted.slowestFill = std::max(painted.slowestFill, lastFillMs);
        ++painted.fills;
      }
    }
    return painted;
  }
  // The bucket taken, a tap inside the painting, the brush taken back.
  void pour() {
    tap("bucketBtn.png");
    run.e().step();
    const Point p{left + (right - left) * random(), top + (bottom - top) * random()};
    const auto t = std::chrono::steady_clock::now();
    run.tap(p);
    run.e().step();
    lastFillMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    tap("brushBtn.png");
    run.e().step();
  }
  // One of the colouring book's buttons tapped.
  void tap(const char* file) { tapButton(run, file); }
  double lastFillMs = 0;
};

}  // namespace bench
