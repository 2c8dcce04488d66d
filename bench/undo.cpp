// Undo in a drawing of N objects, painted as a finger paints: strokes of 601 (a dot, then
// 300 moves of a segment and a dot, 5 units a move, wandering): the time to take back the newest
// stroke and to take back the bin, each with the frame after it (960 x 640, SDL's software
// renderer), what the undo steps keep in memory beside the layer itself, and what the renderer
// keeps of the layer (its picture and the earlier pictures a frame after an undo is drawn from).
// Then undo tapped many times in a row: the mean and the slowest of those frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/display/display.hpp"
#include "engine/loop/engine.hpp"
#include "game/coloringbook/history.hpp"

namespace {

constexpr int kStroke = 601;

struct Drawing {
  std::unique_ptr<engine::SdlRenderer> renderer =
      engine::SdlRenderer::offscreen(960, 640, false, nullptr);
  engine::Engine e{engine::Backend{renderer.get(), nullptr, nullptr},
                   engine::EngineOptions{"/none"}};
  std::shared_ptr<engine::PaintLayer> strokes = e.display().newPaintLayer(nullptr);
  tilly::colouring::History history;
  int n = 0;
  double heading = 0;
  // Every picture the renderer keeps of the layer is the size of the screen.
  double pictureBytes() const {
    return static_cast<double>(renderer->layerPictureCount()) * 960 * 640 * 4;
  }
  explicit Drawing(int objects) {
    while (static_cast<int>(strokes->size()) + kStroke <= objects) stroke();
    e.step();
  }
  void stroke() {
    history.adding(*strokes);
    const engine::Colour colour{245, 71, 5, 255};
    float x = 40 + static_cast<float>((n * 37) % 400), y = 40 + static_cast<float>((n * 23) % 240);
    strokes->addDot({x, y}, 8, colour);
    for (int i = 0; i < (kStroke - 1) / 2; ++i) {
      // The heading turns a little each move and back off the edges.
      heading += std::sin(static_cast<double>(n * 131 + i) * 0.37) * 0.4;
      float nx = x + static_cast<float>(5 * std::cos(heading)),
            ny = y + static_cast<float>(5 * std::sin(heading));
      if (nx < 20 || nx > 460 || ny < 20 || ny > 300) {
        heading += 3.14159;
        nx = std::clamp(nx, 20.f, 460.f), ny = std::clamp(ny, 20.f, 300.f);
      }
      strokes->addSegment({x, y}, {nx, ny}, 8, colour);
      x = nx, y = ny;
      strokes->addDot({x, y}, 8, colour);
    }
    ++n;
  }
};

void UndoAStroke(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    d.history.undo(*d.strokes);
    d.e.step();
    state.PauseTiming();
    d.stroke();
    d.e.step();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(d.strokes->size());
  state.counters["steps"] = static_cast<double>(d.history.steps());
  state.counters["undo bytes"] = static_cast<double>(d.history.bytes());
  state.counters["layer bytes"] =
      static_cast<double>(d.strokes->size() * sizeof(engine::StrokeMark));
  state.counters["picture bytes"] = d.pictureBytes();
}
BENCHMARK(UndoAStroke)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void UndoTheBin(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  size_t kept = 0;
  double pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.history.clear(*d.strokes);
    d.e.step();
    kept = d.history.bytes();
    pictures = d.pictureBytes();
    state.ResumeTiming();
    d.history.undo(*d.strokes);
    d.e.step();
  }
  state.counters["objects"] = static_cast<double>(d.strokes->size());
  state.counters["undo bytes while cleared"] = static_cast<double>(kept);
  state.counters["picture bytes while cleared"] = pictures;
}
BENCHMARK(UndoTheBin)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Undo tapped range(1) times in a row, each with its frame: the mean and the slowest of
// those frames. The strokes are painted again between runs.
void UndoInARow(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  const int taps = static_cast<int>(state.range(1));
  double slowest = 0, total = 0;
  for (auto _ : state) {
    for (int i = 0; i < taps; ++i) {
      const auto start = std::chrono::steady_clock::now();
      d.history.undo(*d.strokes);
      d.e.step();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      slowest = std::max(slowest, ms);
      total += ms;
    }
    state.PauseTiming();
    for (int i = 0; i < taps; ++i) d.stroke();
    d.e.step();
    state.ResumeTiming();
  }
  state.counters["slowest frame ms"] = slowest;
  state.counters["mean frame ms"] = total / (static_cast<double>(state.iterations()) * taps);
  state.counters["picture bytes"] = d.pictureBytes();
}
BENCHMARK(UndoInARow)
    ->Args({10000, 16})
    ->Args({100000, 100})
    ->Args({1000000, 100})
    ->Args({1000000, 1000})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
