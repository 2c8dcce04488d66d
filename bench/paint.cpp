// Painting into a strokes layer that already holds N objects: each iteration adds a
// segment and a dot, as a finger's move does, and runs a frame (draw list and drawing on
// SDL's software renderer at 960 x 640). With the layer's kept picture the cost does not
// depend on N. Also the cost of a frame's draw list alone, and of clearing the layer as the
// colouring book's bin does and the frame after.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/display/display.hpp"
#include "engine/display/paint_layer.hpp"
#include "engine/loop/engine.hpp"

namespace {

struct Layer {
  std::unique_ptr<engine::SdlRenderer> renderer =
      engine::SdlRenderer::offscreen(960, 640, false, nullptr);
  engine::Engine e{engine::Backend{renderer.get(), nullptr, nullptr},
                   engine::EngineOptions{"/none"}};
  std::shared_ptr<engine::PaintLayer> strokes = e.display().newPaintLayer(nullptr);
  int n = 0;
  explicit Layer(int count) {
    for (int i = 0; i < count; ++i) add(1);
    e.step();  // the one frame that draws them all
  }
  void add(float width) {
    const float x = 20 + static_cast<float>((n * 7) % 440),
                y = 20 + static_cast<float>((n * 13) % 280);
    const engine::Colour colour{245, 71, 5, 255};
    strokes->addSegment({x, y}, {x + 4, y + 3}, width, colour);
    strokes->addDot({x + 4, y + 3}, width, colour);
    ++n;
  }
};

void PaintMove(benchmark::State& state) {
  Layer layer(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    layer.add(22);
    layer.e.step();
  }
  state.counters["objects"] = static_cast<double>(layer.strokes->size());
}
BENCHMARK(PaintMove)->Arg(500)->Arg(5000)->Arg(50000)->Arg(500000)->Iterations(300)->Unit(
    benchmark::kMillisecond);

void DrawListOfAPaintedLayer(benchmark::State& state) {
  Layer layer(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(layer.e.drawList());
}
BENCHMARK(DrawListOfAPaintedLayer)
    ->Arg(500)
    ->Arg(500000)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

void ClearAPaintedLayer(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto layer = std::make_unique<Layer>(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    layer->strokes->clear();
    layer->e.step();
    state.PauseTiming();
    layer.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(2 * state.range(0));
}
BENCHMARK(ClearAPaintedLayer)->Arg(5000)->Arg(500000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
