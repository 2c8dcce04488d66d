// The child's own pictures: adding a photo of 12 and of 50 megapixels, from the grown-up's
// pick to its card drawn in the menu (read, turned, cut and written on the worker thread,
// then the menu built and drawn), with the process's peak memory; and starting a puzzle
// of a photo and of a saved drawing against a built-in motif's, from the scene change to
// the first frame drawn (goal: an own picture's within 1.5 times the built-in's).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>

#include "bench/support/game_run.hpp"
#include "engine/backend/sdl/picture_file.hpp"
#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "tests/support/photos.hpp"
#include "tests/support/temp_folder.hpp"

namespace bench {
namespace {

using tilly::testing::Rgb8;

double peakMb() {
  struct rusage u {};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A photo of `megapixels` at 4:3, made once per size: a soft landscape of colour.
const std::string& photo(int megapixels) {
  static tilly::testing::TempFolder folder("tilly-bench-photos");
  static std::map<int, std::string> made;
  auto& path = made[megapixels];
  if (path.empty()) {
    path = folder.at(std::to_string(megapixels) + "mp.jpg");
    const int w = static_cast<int>(std::sqrt(megapixels * 1e6 * 4 / 3)), h = w * 3 / 4;
    tilly::testing::writeJpeg(path, w, h, [w, h](int x, int y) {
      return Rgb8{uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x ^ y) & 0x3f)};
    });
  }
  return path;
}

struct OwnRun {
  tilly::testing::TempFolder folder{"tilly-bench-own"};
  GameRun run{false};
  OwnRun() {
    run.options().dataDir = folder.at("data");
    run.options().saveDir = folder.at("Pictures");
  }
  tilly::OwnPictures& own() { return run.game().ownPictures(); }
};

void AddPhoto(benchmark::State& state) {
  const std::string& file = photo(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    OwnRun r;
    state.ResumeTiming();
    bool ok = false;
    r.own().addPhoto(file, [&ok](bool taken, const std::string&) { ok = taken; });
    r.own().settle(true);
    r.run.goTo("slidemenu");  // the menu's will-enter makes the card, the frame draws it
    r.run.e().step();
    if (!ok || r.run.game().ownShown.size() != 1) state.SkipWithError("the photo was not taken");
  }
  state.counters["peak_rss_mb"] = peakMb();
}
BENCHMARK(AddPhoto)->Arg(12)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(5);

// range(0): 0 a built-in motif, 1 a photo, 2 a saved drawing.
void StartPuzzle(benchmark::State& state) {
  OwnRun r;
  if (state.range(0) == 1) {
    r.own().addPhoto(photo(12), {});
  } else if (state.range(0) == 2) {
    // A drawing as the colouring book saves it: the 960 x 640 screen on white.
    engine::Pixels drawing;
    drawing.width = 960;
    drawing.height = 640;
    drawing.rgba.assign(960 * 640 * 4, 255);
    for (size_t i = 0; i < drawing.rgba.size(); i += 4 * 7) drawing.rgba[i] = 40;
    std::filesystem::create_directories(r.folder.at("Pictures"));
    engine::writePngFile(drawing, r.folder.at("Pictures") + "/Tilly 2026-12-24 10-00-00.png",
                         nullptr);
    r.own().refresh();
  }
  r.own().settle(true);
  r.run.game().ownShown = r.own().list();
  auto& scenes = r.run.game().scenes();
  for (auto _ : state) {
    state.PauseTiming();
    r.run.goTo("slidemenu");
    r.run.game().display().trim();  // each start reads its picture afresh
    scenes.levelVar = state.range(0) == 0 ? 3 : 11;
    scenes.rotvalue = false;
    state.ResumeTiming();
    r.run.goTo("puzzle_1");
    r.run.e().step();
  }
}
BENCHMARK(StartPuzzle)
    ->ArgName("picture")  // 0 built-in, 1 photo, 2 drawing
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  engine::log::setLevel(engine::log::Level::Quiet);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
