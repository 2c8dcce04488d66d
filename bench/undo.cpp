// Undo in a drawing of N objects, painted as strokes of 21 (a dot, then ten moves of a
// segment and a dot): the time to take back the newest stroke and to take back the bin,
// each with the frame after it (960 x 640, SDL's software renderer), and what the undo
// steps keep in memory beside the layer itself.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/loop/engine.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "game/coloringbook/history.hpp"

namespace {

constexpr int kStroke = 21;

struct Drawing {
  std::unique_ptr<engine::SdlRenderer> renderer =
      engine::SdlRenderer::offscreen(960, 640, false, nullptr);
  engine::Engine e{engine::Backend{renderer.get(), nullptr, nullptr},
                   engine::EngineOptions{"/none"}};
  std::shared_ptr<engine::Strokes> strokes = e.display.newStrokes(nullptr);
  tilly::coloring::History history;
  int n = 0;
  explicit Drawing(int objects) {
    while (static_cast<int>(strokes->size()) + kStroke <= objects) stroke();
    e.step();
  }
  void stroke() {
    history.adding(*strokes);
    const engine::Color colour{245, 71, 5, 255};
    float x = 20 + static_cast<float>((n * 7) % 440), y = 20 + static_cast<float>((n * 13) % 280);
    strokes->addDot({x, y}, 8, colour);
    for (int i = 0; i < (kStroke - 1) / 2; ++i) {
      strokes->addSegment({x, y}, {x + 2, y + 1}, 8, colour);
      x += 2, y += 1;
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
  for (auto _ : state) {
    state.PauseTiming();
    d.history.clear(*d.strokes);
    d.e.step();
    kept = d.history.bytes();
    state.ResumeTiming();
    d.history.undo(*d.strokes);
    d.e.step();
  }
  state.counters["objects"] = static_cast<double>(d.strokes->size());
  state.counters["undo bytes while cleared"] = static_cast<double>(kept);
}
BENCHMARK(UndoTheBin)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
