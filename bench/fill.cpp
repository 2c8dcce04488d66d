// The paint bucket, as a tap on the board runs it: the capture of what the child sees
// (paint and line art over white, 960 x 640 on SDL's software renderer), the region
// found in it, its spans laid into the strokes layer, and the frame that shows them.
// By region size: a square outline of side N units, and the whole empty screen (0).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "game/coloringbook/fill.hpp"

namespace {

struct Board {
  std::unique_ptr<engine::SdlRenderer> renderer =
      engine::SdlRenderer::offscreen(960, 640, false, nullptr);
  engine::Engine e{engine::Backend{renderer.get(), nullptr, nullptr},
                   engine::EngineOptions{"/none"}};
  std::shared_ptr<engine::Group> view = e.display().newGroup(nullptr);
  std::shared_ptr<engine::Rect> paper = e.display().newRect(view.get(), 0, 0, 480, 320);
  std::shared_ptr<engine::PaintLayer> paint = e.display().newPaintLayer(view.get());
  std::shared_ptr<engine::PaintLayer> lines = e.display().newPaintLayer(view.get());
  explicit Board(float side) {
    paper->anchorX = 0;
    paper->anchorY = 0;
    paper->setFillColour(255, 255, 255);
    if (side > 0) {
      const float x0 = 240 - side / 2, y0 = 160 - side / 2, x1 = x0 + side, y1 = y0 + side;
      const engine::Colour ink{20, 20, 20, 255};
      lines->addSegment({x0, y0}, {x1, y0}, 2, ink);
      lines->addSegment({x1, y0}, {x1, y1}, 2, ink);
      lines->addSegment({x1, y1}, {x0, y1}, 2, ink);
      lines->addSegment({x0, y1}, {x0, y0}, 2, ink);
    }
    e.stage().background = {255, 255, 255, 255};
    e.step();
  }
};

void FillARegionAndItsFrame(benchmark::State& state) {
  Board board(static_cast<float>(state.range(0)));
  size_t spans = 0;
  for (auto _ : state) {
    auto picture = board.e.capture(*board.view, 0, 0, 480, 320);
    const float scale = static_cast<float>(picture->width) / 480;
    const auto region =
        tilly::colouring::fillRegion(*picture, picture->width / 2, picture->height / 2);
    tilly::colouring::layFill(*board.paint, region, scale, {0, 0}, {242, 7, 0, 255});
    board.e.step();
    spans = region.size();
    state.PauseTiming();
    board.paint->clear();
    board.e.step();
    state.ResumeTiming();
  }
  state.counters["spans"] = static_cast<double>(spans);
  state.counters["layer bytes"] = static_cast<double>(spans * sizeof(engine::StrokeMark));
}
BENCHMARK(FillARegionAndItsFrame)
    ->Arg(40)
    ->Arg(160)
    ->Arg(300)
    ->Arg(0)
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// The region alone, without the capture and the frame, on the full empty screen.
void FindARegion(benchmark::State& state) {
  engine::Pixels picture{960, 640, std::vector<uint8_t>(960 * 640 * 4, 255)};
  for (auto _ : state) benchmark::DoNotOptimize(tilly::colouring::fillRegion(picture, 480, 320));
}
BENCHMARK(FindARegion)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
