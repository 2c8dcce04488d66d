// The engine's later work: timers, tweens and per-frame listeners, each kept in the
// engine's task lists. A frame that walks N of each while none is due, and a scene's worth
// of each made as an owner and ended with cancelOwnedBy, as a scene change does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/display.hpp"
#include "engine/display/object.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"

namespace {

constexpr engine::OwnerId kScene = 7;

struct Loop {
  engine::Engine e{engine::Backend{}, engine::EngineOptions{"/none"}};
  std::vector<std::shared_ptr<engine::Rect>> rects;
  int fired = 0;

  // N of each: a timer far off, a long tween and a listener.
  void add(int n) {
    for (int i = 0; i < n; ++i) {
      auto r = e.display().newRect(&e.stage().root(), 0, 0, 4, 4);
      e.timers().after(1e9, [this] { ++fired; });
      engine::TweenSpec spec;
      spec.time = 1e9;
      spec.x = 400;
      e.tweens().to(r, spec);
      e.onEnterFrame([this] { ++fired; });
      rects.push_back(std::move(r));
    }
  }
};

void FrameWithPendingWork(benchmark::State& state) {
  Loop loop;
  loop.e.runAs(kScene, [&] { loop.add(static_cast<int>(state.range(0))); });
  for (auto _ : state) loop.e.step(false);
  benchmark::DoNotOptimize(loop.fired);
}
BENCHMARK(FrameWithPendingWork)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void MakeAndCancelAnOwnersWork(benchmark::State& state) {
  Loop loop;
  loop.add(1000);  // the app's own work stays
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    loop.e.runAs(kScene, [&] {
      for (int i = 0; i < n; ++i) {
        loop.e.timers().after(1e9, [&] { ++loop.fired; });
        engine::TweenSpec spec;
        spec.time = 1e9;
        spec.x = 400;
        loop.e.tweens().to(loop.rects[static_cast<size_t>(i) % loop.rects.size()], spec);
        loop.e.onEnterFrame([&] { ++loop.fired; });
      }
    });
    loop.e.cancelOwnedBy(kScene);
    loop.e.step(false);  // the ended tasks leave the lists
  }
  benchmark::DoNotOptimize(loop.fired);
}
BENCHMARK(MakeAndCancelAnOwnersWork)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
