// The colouring book's kept pages with drawings of N marks, painted as strokes of 21 (a
// dot, then ten moves of a segment and a dot), on a 960 x 640 screen with SDL's software
// renderer:
// - reopening a page: from the record's bytes to the first frame that shows it (decode,
//   lay the marks on the layer, draw), with the record's and the layer's bytes, and the
//   reading of the record alone;
// - reopening it from the picture of its layer kept beside the record (the record and the
//   picture read, the picture given to the renderer, the first frame), and what is held
//   after it (the layer's marks, the renderer's pictures of it);
// - replaying it when no picture can be used: the marks laid on a frame's worth at a
//   time, as the board does, the slowest of those frames and the time until all are on;
// - a visit to the colouring menu with all twelve pages painted with N marks, each with
//   its small picture (the game's) or only its marks (pages kept before there were
//   small pictures): the slowest frame from the visit asked for to a second after;
// - keeping a page as the child leaves it, after a stroke on the page as opened: what the
//   game thread spends handing what changed and the layer's picture over, and the slowest of the
//   frames drawn while the worker makes the record and the picture and writes them to files
//   (replaced atomically, as on the desktop).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/support/game_run.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/backend/sdl_free/page_files.hpp"
#include "engine/display/display.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/page_writes.hpp"
#include "engine/platform/services.hpp"
#include "game/coloringbook/board.hpp"
#include "game/coloringbook/page_mirror.hpp"
#include "game/coloringbook/page_picture.hpp"
#include "game/coloringbook/page_record.hpp"
#include "game/coloringbook/page_thumbnail_record.hpp"

namespace {

constexpr int kStroke = 21;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Screen {
  std::unique_ptr<engine::SdlRenderer> renderer =
      engine::SdlRenderer::offscreen(960, 640, false, nullptr);
  engine::Engine e{engine::Backend{renderer.get(), nullptr, nullptr},
                   engine::EngineOptions{"/none"}};
  std::shared_ptr<engine::PaintLayer> strokes = e.display().newPaintLayer(nullptr);
};

std::vector<engine::StrokeMark> drawing(int marks) {
  Screen s;
  for (int n = 0; static_cast<int>(s.strokes->size()) + kStroke <= marks; ++n) {
    const engine::Colour colour{245, 71, 5, 255};
    float x = 20 + static_cast<float>((n * 7) % 440), y = 20 + static_cast<float>((n * 13) % 280);
    s.strokes->addDot({x, y}, 8, colour);
    for (int i = 0; i < (kStroke - 1) / 2; ++i) {
      s.strokes->addSegment({x, y}, {x + 2, y + 1}, 8, colour);
      x += 2, y += 1;
      s.strokes->addDot({x, y}, 8, colour);
    }
  }
  return s.strokes->marks();
}

void ReopenAPage(benchmark::State& state) {
  const std::string record =
      tilly::colouring::encodePage(drawing(static_cast<int>(state.range(0))));
  size_t marks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Screen s;
    state.ResumeTiming();
    auto page = tilly::colouring::decodePage(record);
    s.strokes->append(std::move(page.marks));
    s.e.step();
    marks = s.strokes->size();
  }
  state.counters["marks"] = static_cast<double>(marks);
  state.counters["record bytes"] = static_cast<double>(record.size());
  state.counters["layer bytes"] = static_cast<double>(marks * sizeof(engine::StrokeMark));
}
BENCHMARK(ReopenAPage)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The picture a page of these marks leaves beside its record.
std::string pictureOf(const std::vector<engine::StrokeMark>& marks, const std::string& record) {
  Screen s;
  s.strokes->append(std::vector<engine::StrokeMark>(marks));
  s.e.step();
  auto pixels = s.renderer->readCachedLayer(s.strokes->cacheKey());
  return pixels ? tilly::colouring::encodePicture(*pixels, tilly::colouring::recordHash(record))
                : std::string();
}

void ReopenFromItsPicture(benchmark::State& state) {
  const auto marks = drawing(static_cast<int>(state.range(0)));
  const std::string record = tilly::colouring::encodePage(marks);
  const std::string picture = pictureOf(marks, record);
  bool fromPicture = false;
  double pictures = 0, layer = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Screen s;
      state.ResumeTiming();
      auto page = tilly::colouring::decodePage(record);
      auto read = tilly::colouring::decodePicture(picture);
      const size_t count = page.marks.size();
      s.strokes->append(std::move(page.marks));
      fromPicture = read.pixels && read.record == tilly::colouring::recordHash(record);
      if (fromPicture) {
        read.pixels->stamp = s.strokes->stampAt(count);
        fromPicture = s.renderer->giveCachedLayer(s.strokes->cacheKey(), *read.pixels);
      }
      s.e.step();
      state.PauseTiming();
      pictures = static_cast<double>(s.renderer->layerPictureCount()) * 960 * 640 * 4;
      layer = static_cast<double>(s.strokes->marks().capacity() * sizeof(engine::StrokeMark));
    }
    state.ResumeTiming();
  }
  state.counters["from picture"] = fromPicture ? 1 : 0;
  state.counters["picture bytes"] = static_cast<double>(picture.size());
  state.counters["layer bytes"] = layer;
  state.counters["renderer's pictures bytes"] = pictures;
}
BENCHMARK(ReopenFromItsPicture)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void ReplayAPage(benchmark::State& state) {
  const auto marks = drawing(static_cast<int>(state.range(0)));
  constexpr size_t kSlice = tilly::colouring::Board::kReplayMarksPerFrame;
  double slowest = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Screen s;
    state.ResumeTiming();
    for (size_t at = 0; at < marks.size(); at += kSlice) {
      const auto frame = Clock::now();
      const auto end =
          marks.begin() + static_cast<std::ptrdiff_t>(std::min(marks.size(), at + kSlice));
      s.strokes->append(
          std::vector<engine::StrokeMark>(marks.begin() + static_cast<std::ptrdiff_t>(at), end));
      s.e.step();
      slowest = std::max(slowest, msSince(frame));
      ++frames;
    }
  }
  state.counters["slowest frame ms"] = slowest;
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(ReplayAPage)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// The record alone, read back into marks: what of reopening is not drawing.
void ReadARecord(benchmark::State& state) {
  const std::string record =
      tilly::colouring::encodePage(drawing(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(tilly::colouring::decodePage(record));
}
BENCHMARK(ReadARecord)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The desktop's store, in a folder of its own.
struct FileStore : engine::Platform {
  std::string folder = std::filesystem::temp_directory_path() / "tilly-bench-pages";
  bool openUrl(const std::string&) override { return false; }
  bool composeMail(const engine::MailDraft&) override { return false; }
  engine::SaveResult savePicture(const engine::Pixels&) override { return {}; }
  std::string language() override { return "en"; }
  std::string osVersion() override { return ""; }
  engine::LocalTime localTime() override { return {}; }
  bool keepsPages() const override { return true; }
  bool writePage(const std::string& name, const std::string& record, std::string* why) override {
    return engine::writePageFile(folder + "/" + name, record, why);
  }
  ~FileStore() override { std::filesystem::remove_all(folder); }
};

void KeepOnLeaving(benchmark::State& state) {
  Screen s;
  const auto marks = drawing(static_cast<int>(state.range(0)));
  auto mirror = std::make_shared<tilly::colouring::PageMirror>(
      std::make_shared<const std::string>(tilly::colouring::encodePage(marks)));
  s.strokes->append(std::vector<engine::StrokeMark>(marks));
  mirror->opened(*s.strokes);
  s.e.step();
  FileStore store;
  double handOver = 0, readBack = 0, slowest = 0;
  size_t frames = 0;
  for (auto _ : state) {
    engine::PageWrites writes(store);
    // A finger's stroke (about 600 marks) on the page opened from its record.
    for (int i = 0; i < 600; ++i)
      s.strokes->addDot({100 + static_cast<float>(i % 300), 200}, 8, {5, 71, 245, 255});
    // The frame in which the child lets go: what changed handed over, then the frame
    // drawn; as the page is left (or a second later) the layer's picture, read back and
    // handed over too.
    auto frame = Clock::now();
    const uint64_t handed = mirror->hand(*s.strokes);
    writes.keep("page1", [mirror, handed] { return mirror->record(handed); });
    handOver = std::max(handOver, msSince(frame));
    const auto read = Clock::now();
    auto pixels = s.renderer->readCachedLayer(s.strokes->cacheKey());
    writes.keep("page1picture", [pixels = std::move(*pixels)] {
      return tilly::colouring::encodePicture(pixels, 1);
    });
    readBack = std::max(readBack, msSince(read));
    do {
      s.e.step();
      slowest = std::max(slowest, msSince(frame));
      ++frames;
      frame = Clock::now();
    } while (writes.underWay());
  }
  state.counters["hand-over ms"] = handOver;
  state.counters["picture read-back ms"] = readBack;
  state.counters["slowest frame ms"] = slowest;
  state.counters["frames while writing"] =
      static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(KeepOnLeaving)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

void VisitTheMenu(benchmark::State& state) {
  const auto marks = drawing(static_cast<int>(state.range(0)));
  const bool small = state.range(1) != 0;
  const std::string record = tilly::colouring::encodePage(marks);
  std::string thumbnail;
  {
    Screen s;
    s.strokes->append(std::vector<engine::StrokeMark>(marks));
    s.e.step();
    thumbnail = tilly::colouring::encodeThumbnail(tilly::colouring::shrinkLayer(
        *s.renderer->readCachedLayer(s.strokes->cacheKey()), {0, 0, 960, 640},
        tilly::colouring::kThumbnailWidth, tilly::colouring::kThumbnailHeight));
  }
  double slowest = 0, first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::GameRun run(false);
    auto& platform = run.game().services().platform();
    std::string why;
    for (int page = 1; page <= 12 && !marks.empty(); ++page) {
      platform.writePage("page" + std::to_string(page), record, &why);
      if (small) platform.writePage("page" + std::to_string(page) + "thumb", thumbnail, &why);
    }
    run.goTo("slidemenu");
    run.advance(500);
    state.ResumeTiming();
    run.e().scenes().gotoScene("coloringbook.drawing", engine::Effect::None, 0);
    for (int frame = 0; frame < 60; ++frame) {
      const double ms = run.frame().total();
      if (frame == 0) first = ms;
      slowest = std::max(slowest, ms);
    }
  }
  state.counters["slowest frame ms"] = slowest;
  state.counters["first frame ms"] = first;
}
BENCHMARK(VisitTheMenu)
    ->Args({0, 1})
    ->Args({1000000, 1})
    ->Args({1000000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
