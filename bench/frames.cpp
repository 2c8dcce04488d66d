// The frame-time harness: every scene at its peak on the headless backend, rendering
// offscreen at 960 x 640 device pixels, each scenario in a process of its own (so its peak
// memory is its own), against a bare SDL2 frame of the same primitives measured in the same
// run; then start-up against a bare SDL2 window, and the memory of a whole journey.
// Prints one table. `bench_frames --help` lists the options.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_time.hpp"
#include "bench/support/bare_sdl.hpp"
#include "bench/support/game_run.hpp"
#include "bench/support/painting.hpp"
#include "bench/support/puzzle16.hpp"
#include "bench/support/stats.hpp"
#include "bench/support/startup.hpp"
#include "engine/core/log.hpp"
#include "engine/input/touch.hpp"

namespace bench {
namespace {

using engine::Phase;
using engine::Point;

// What one scenario measured.
struct Result {
  std::vector<FrameTime> frames;
  std::vector<double> bare;  // the bare SDL frame of the same primitives, ms
  size_t texturedQuads = 0, triangles = 0;
  size_t objects = 0;         // display objects on the stage at the end
  double bytesPerObject = 0;  // colouring book: resident memory per stroke object
  std::string note;
};

// With TILLY_BENCH_TRACE set to a number of ms, every measured frame that takes longer is
// printed to stderr with what it drew: to find what makes a slow frame slow.
double traceAbove() {
  static const double ms = [] {
    const char* v = std::getenv("TILLY_BENCH_TRACE");
    return v ? std::atof(v) : -1.0;
  }();
  return ms;
}

void trace(const Result& r, const engine::DrawList& list, const std::string& scene,
           const TimedRenderer::Loading& loading) {
  const FrameTime& f = r.frames.back();
  if (traceAbove() < 0 || f.total() <= traceAbove()) return;
  static std::set<engine::TextureId> seen;
  std::ostringstream drawn;
  for (const auto& item : list.items) {
    if (item.type == engine::DrawItem::Type::Cached) {
      drawn << " cached(" << item.cached.first << ".." << item.cached.count
            << (item.cached.rebuild ? " rebuild" : "") << ")";
      continue;
    }
    const auto& b = item.batch;
    drawn << " t" << b.texture << "x" << b.indices.size() / 3
          << (seen.insert(b.texture).second ? "*" : "");
  }
  std::fprintf(stderr, "frame %zu (%s): update %.2f render %.2f:%s\n", r.frames.size() - 1,
               scene.c_str(), f.update, f.render, drawn.str().c_str());
  if (loading.total() > 0)
    std::fprintf(stderr,
                 "  making textures: pictures %.2f, alpha maps %.2f, masked %.2f, text %.2f ms\n",
                 loading.pictures, loading.alphaMaps, loading.masked, loading.text);
}

// The bare SDL2 program of a scenario, made at its first measured frame.
struct Baseline {
  bool on = true;  // off where only memory is measured: the bare program's would count
  std::unique_ptr<BareSdl> bare;
  std::vector<Primitives> primitives;  // of every measured frame
};

// One measured frame, then the bare SDL2 program drawing the same frame: alternating
// frame by frame, so that a shared machine's drift lands on both alike.
void measureOne(GameRun& run, Result& r, Baseline& base, const std::function<void()>& input = {}) {
  run.renderer().keep = true;
  run.renderer().loading = {};
  r.frames.push_back(run.frame(input));
  run.renderer().keep = false;
  auto& kept = run.renderer().kept;
  if (kept.empty() || !base.on) {
    kept.clear();
    return;
  }
  const engine::DrawList& list = kept.back();
  if (!base.bare)
    base.bare = std::make_unique<BareSdl>(run.renderer().pixelWidth(), run.renderer().pixelHeight(),
                                          run.renderer().inner());
  r.bare.push_back(base.bare->frame(base.bare->prepare(list)));
  base.primitives.push_back(primitivesOf(list));
  if (traceAbove() >= 0) {
    trace(r, list, run.e().scenes().current(), run.renderer().loading);
    if (r.frames.back().total() > traceAbove())
      std::fprintf(stderr, "  bare SDL2 %.2f ms\n", r.bare.back());
  }
  kept.clear();
}

// Runs `n` measured frames.
void measure(GameRun& run, Result& r, Baseline& base, int n,
             const std::function<void(int)>& input = {}) {
  for (int i = 0; i < n; ++i)
    measureOne(run, r, base, input ? [&] { input(i); } : std::function<void()>{});
}

// The primitives of the median frame, and what is on the stage at the end.
void finish(GameRun& run, Result& r, Baseline& base) {
  auto& p = base.primitives;
  if (!p.empty()) {
    std::sort(p.begin(), p.end(), [](const Primitives& a, const Primitives& b) {
      return a.texturedQuads + a.triangles < b.texturedQuads + b.triangles;
    });
    r.texturedQuads = p[p.size() / 2].texturedQuads;
    r.triangles = p[p.size() / 2].triangles;
  }
  r.objects = run.e().objectCount();
}

// --- the scenes --------------------------------------------------------------------------

Result logo() {
  GameRun run(true);
  Result r;
  Baseline base;
  // The logo's whole timeline, from its first frame until the menu takes over.
  bool seen = false;
  for (int i = 0; i < 900; ++i) {
    measureOne(run, r, base);
    const bool logo = run.e().scenes().current() == "logoscreen";
    if (seen && !logo) break;
    seen = seen || logo;
  }
  finish(run, r, base);
  return r;
}

// The menu, entered as after the logo, by a parent who has rated already (no prompt).
void openMenu(GameRun& run) {
  run.game().rated = 1;
  run.goTo("slidemenu");
  run.advance(3500);  // every button in
}

Result menuSlide() {
  GameRun run(false);
  openMenu(run);
  Result r;
  Baseline base;
  // Swipes to the left and back, each followed by the carousel's slide: every frame of it.
  for (int swipe = 0; swipe < 12; ++swipe) {
    const float dx = swipe % 2 ? 120.0f : -120.0f;
    run.touch(Phase::Began, {240, 160});
    measure(run, r, base, 6, [&](int i) {
      run.touch(Phase::Moved, {240 + dx * (i + 1) / 6, 160});
    });
    run.touch(Phase::Ended, {240 + dx, 160});
    measure(run, r, base, 40);
  }
  finish(run, r, base);
  return r;
}

Result puzzleDrag() {
  GameRun run(false);
  openPuzzle16(run);
  Result r;
  Baseline base;
  auto p = pieces(run).at(0);
  auto g = run.grip(p);
  if (!g) throw std::runtime_error("no free spot on piece 1");
  run.touch(Phase::Began, *g);
  // The piece goes round and round under the finger, one move a frame.
  measure(run, r, base, 600, [&](int i) {
    const double a = i * 0.05;
    run.touch(Phase::Moved, {g->x + static_cast<float>(60 * std::sin(a)),
                             g->y + static_cast<float>(40 * std::sin(2 * a))});
  });
  finish(run, r, base);
  run.touch(Phase::Ended, *g);
  return r;
}

Result reward() {
  GameRun run(false);
  openPuzzle16(run);
  solve16(run);
  Result r;
  Baseline base;
  // From the last drop to the twentieth balloon and a second beyond: every star burst
  // thrown, twenty balloons let go, and a balloon popped every second from the eighth on.
  const engine::Ms t0 = run.e().now();
  int popped = 0;
  for (int i = 0; engine::before(run.e().now(), t0 + 17000); ++i) {
    const engine::Ms t = run.e().now() - t0;
    std::function<void()> input;
    if (t > 8000 && i % 60 == 0) {
      input = [&] {
        auto balloons = run.find(
            [](const engine::DisplayObject& o) { return o.kind() == engine::Kind::Sprite; });
        for (auto& b : balloons) {
          if (!b->isVisible || b->getBool("burst")) continue;
          const Point c = b->contentCentre();
          if (c.y < 20 || c.y > 300 || c.x < 20 || c.x > 460) continue;
          run.tap(c);
          ++popped;
          break;
        }
      };
    }
    measureOne(run, r, base, input);
  }
  r.note = std::to_string(popped) + " popped";
  finish(run, r, base);
  return r;
}

Result infoScreen() {
  GameRun run(false);
  openMenu(run);
  // The clown button, then a touch that closes the promotion card: the info screen pops in.
  run.tap({480 - 56, 320 - 45});
  run.advance(300);
  run.tap({420, 30});
  Result r;
  Baseline base;
  measure(run, r, base, 60);
  finish(run, r, base);
  return r;
}

// --- the colouring book ------------------------------------------------------------------

Result colouring(size_t n) {
  GameRun run(false);
  Painting paint(run);
  Result r;
  Baseline base;
  const size_t before = residentBytes();
  const size_t objectsBefore = paint.strokes->size();
  paint.paintUpTo(n);
  const size_t after = residentBytes();
  r.bytesPerObject = static_cast<double>(after - before) /
                     static_cast<double>(paint.strokes->size() - objectsBefore);
  for (int i = 0; i < 30; ++i) run.e().step();  // settled
  // A child painting: a move every frame (a segment and a dot), a new stroke every second.
  paint.begin();
  measure(run, r, base, 600, [&](int i) {
    if (i % 60 == 59) {
      paint.end();
      paint.begin();
    } else {
      paint.move();
    }
  });
  paint.end();
  r.note = std::to_string(paint.strokes->size()) + " strokes objects, " +
           std::to_string(static_cast<int>(std::lround(r.bytesPerObject))) + " B each";
  finish(run, r, base);
  return r;
}

// Logo, menu, a 16-piece puzzle with its reward, the colouring book with 100,000 objects.
Result journey() {
  GameRun run(true);
  Result r;
  Baseline base;
  base.on = false;
  if (!run.runUntilScene("slidemenu", 20000)) throw std::runtime_error("no menu after the logo");
  run.game().rated = 1;
  run.advance(3500);
  openPuzzle16(run);
  solve16(run);
  run.advance(17000);
  Painting paint(run);
  paint.paintUpTo(100000);
  measure(run, r, base, 60, [&](int i) {
    if (i == 0) paint.begin();
    paint.move();
  });
  paint.end();
  r.note = "logo, menu, 16-piece puzzle and reward, 100,000 strokes objects";
  r.objects = run.e().objectCount();
  return r;
}

// --- running in child processes and the table ----------------------------------------------

struct Scenario {
  std::string name;
  std::function<Result()> run;
};

std::vector<Scenario> scenarios() {
  return {
      {"logo", logo},
      {"menu mid-slide", menuSlide},
      {"16-piece puzzle mid-drag", puzzleDrag},
      {"reward at its peak", reward},
      {"colouring book, 1,000 objects", [] { return colouring(1000); }},
      {"colouring book, 10,000 objects", [] { return colouring(10000); }},
      {"colouring book, 100,000 objects", [] { return colouring(100000); }},
      {"colouring book, 1,000,000 objects", [] { return colouring(1000000); }},
      {"info screen popping in", infoScreen},
      {"journey (peak memory)", journey},
  };
}

struct Row {
  std::string name;
  bool ok = false;
  std::string error;
  size_t frames = 0;
  double updMed = 0, updP99 = 0, renMed = 0, renP99 = 0, totMed = 0, totP99 = 0, totMax = 0,
         bareMed = 0, bareP99 = 0;
  size_t quads = 0, triangles = 0, objects = 0;
  double bytesPerObject = 0;
  double peakMb = 0;
  std::string note;
};

std::string encode(const Result& r) {
  std::vector<double> upd, ren, tot;
  for (const auto& f : r.frames) {
    upd.push_back(f.update);
    ren.push_back(f.render);
    tot.push_back(f.total());
  }
  std::ostringstream o;
  o.precision(6);
  o << r.frames.size() << ' ' << median(upd) << ' ' << p99(upd) << ' ' << median(ren) << ' '
    << p99(ren) << ' ' << median(tot) << ' ' << p99(tot) << ' '
    << (tot.empty() ? 0.0 : *std::max_element(tot.begin(), tot.end())) << ' '
    << (r.bare.empty() ? 0.0 : median(r.bare)) << ' ' << (r.bare.empty() ? 0.0 : p99(r.bare)) << ' '
    << r.texturedQuads << ' ' << r.triangles << ' ' << r.objects << ' ' << r.bytesPerObject << ' '
    << r.note;
  return o.str();
}

Row runInChild(const Scenario& s) {
  Row row;
  row.name = s.name;
  int fd[2];
  if (pipe(fd) != 0) {
    row.error = "no pipe";
    return row;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    std::string line;
    int status = 0;
    try {
      line = "ok " + encode(s.run());
    } catch (const std::exception& e) {
      line = std::string("error ") + e.what();
      status = 1;
    }
    line += "\n";
    if (write(fd[1], line.data(), line.size()) < 0) status = 1;
    close(fd[1]);
    std::fflush(nullptr);
    _exit(status);
  }
  close(fd[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(fd[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  row.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
  std::istringstream in(text);
  std::string word;
  in >> word;
  if (word != "ok") {
    std::getline(in, row.error);
    if (row.error.empty())
      row.error = "the scenario ended without a result (status " + std::to_string(status) + ")";
    return row;
  }
  in >> row.frames >> row.updMed >> row.updP99 >> row.renMed >> row.renP99 >> row.totMed >>
      row.totP99 >> row.totMax >> row.bareMed >> row.bareP99 >> row.quads >> row.triangles >>
      row.objects >> row.bytesPerObject;
  std::getline(in, row.note);
  if (!row.note.empty() && row.note[0] == ' ') row.note.erase(0, 1);
  row.ok = true;
  return row;
}

std::string fixed(double v, int digits = 2) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", digits, v);
  return b;
}

void printTable(const std::vector<Row>& rows, const Startup& startup) {
  std::printf(
      "\n| scenario | frames | update median / p99 (ms) | render median / p99 (ms) | frame median "
      "/ p99 (ms) "
      "| slowest frame (ms) | bare SDL2 median / p99 (ms) | ratio | quads + triangles | peak RSS "
      "(MB) | notes |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");
  for (const auto& r : rows) {
    if (!r.ok) {
      std::printf("| %s | failed: %s ||||||||||\n", r.name.c_str(), r.error.c_str());
      continue;
    }
    const bool measured = r.bareMed > 0;
    std::printf(
        "| %s | %zu | %s / %s | %s / %s | %s / %s | %s | %s | %s | %s | %s | %s |\n",
        r.name.c_str(), r.frames, fixed(r.updMed, 3).c_str(), fixed(r.updP99, 3).c_str(),
        fixed(r.renMed).c_str(), fixed(r.renP99).c_str(), fixed(r.totMed).c_str(),
        fixed(r.totP99).c_str(), fixed(r.totMax, 1).c_str(),
        measured ? (fixed(r.bareMed) + " / " + fixed(r.bareP99)).c_str() : "-",
        measured ? fixed(r.totMed / r.bareMed).c_str() : "-",
        measured ? (std::to_string(r.quads) + " + " + std::to_string(r.triangles)).c_str() : "-",
        fixed(r.peakMb, 1).c_str(), r.note.c_str());
  }
  if (startup.ok) {
    std::printf(
        "| start-up to the first presented frame | %d runs each | | | tilly %s / %s (median / p99) "
        "| | %s | %s "
        "| | | under Xvfb, exec to first SDL_RenderPresent |\n",
        startup.runs, fixed(startup.gameMedian, 1).c_str(), fixed(startup.gameP99, 1).c_str(),
        fixed(startup.bareMedian, 1).c_str(),
        fixed(startup.gameMedian / startup.bareMedian).c_str());
  } else {
    std::printf("| start-up to the first presented frame | not measured: %s ||||||||||\n",
                startup.error.c_str());
  }
  // The goals, as the table shows them.
  std::printf("\nGoals:\n");
  const Row* small = nullptr;
  const Row* large = nullptr;
  for (const auto& r : rows) {
    if (r.name == "colouring book, 1,000 objects" && r.ok) small = &r;
    if (r.name == "colouring book, 1,000,000 objects" && r.ok) large = &r;
  }
  if (small && large)
    std::printf("- colouring book frame, 1,000,000 vs 1,000 objects: %s x (goal <= 1.2)\n",
                fixed(large->totMed / small->totMed).c_str());
  double worstRatio = 0, worstUpdate = 0, worstP99 = 0;
  std::string ratioAt, updateAt, p99At;
  for (const auto& r : rows) {
    if (!r.ok || r.bareMed <= 0) continue;
    if (r.totMed / r.bareMed > worstRatio) worstRatio = r.totMed / r.bareMed, ratioAt = r.name;
    if (r.updMed > worstUpdate) worstUpdate = r.updMed, updateAt = r.name;
    if (r.totP99 > worstP99) worstP99 = r.totP99, p99At = r.name;
  }
  std::printf("- largest ratio to bare SDL2: %s x, %s (goal <= 1.5)\n", fixed(worstRatio).c_str(),
              ratioAt.c_str());
  std::printf("- largest median update: %s ms, %s (goal < 1)\n", fixed(worstUpdate, 3).c_str(),
              updateAt.c_str());
  double p99Bare = 0;
  for (const auto& r : rows)
    if (r.ok && r.name == p99At) p99Bare = r.bareP99;
  std::printf(
      "- largest 99th percentile frame: %s ms, %s (goal < 8; bare SDL2 drawing the same frames: %s "
      "ms)\n",
      fixed(worstP99).c_str(), p99At.c_str(), fixed(p99Bare).c_str());
  if (startup.ok)
    std::printf("- start-up: %s x a bare SDL2 window (goal <= 1.5)\n",
                fixed(startup.gameMedian / startup.bareMedian).c_str());
  for (const auto& r : rows)
    if (r.ok && r.name.rfind("journey", 0) == 0)
      std::printf("- journey peak RSS: %s MB (goal < 200)\n", fixed(r.peakMb, 1).c_str());
  for (const auto& r : rows)
    if (r.ok && r.name == "colouring book, 1,000,000 objects")
      std::printf("- memory per stroke object: %s bytes (goal < 100)\n",
                  fixed(r.bytesPerObject, 0).c_str());
}

int usage(const char* program) {
  std::printf(
      "Usage: %s [--only TEXT] [--no-startup] [--startup-runs N]\n"
      "Runs every scenario in a process of its own and prints one table.\n"
      "  --only TEXT        only scenarios whose name contains TEXT\n"
      "  --no-startup       leave out the start-up measurement (it needs a display)\n"
      "  --startup-runs N   start-ups of each program (default 20)\n",
      program);
  return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  std::string only;
  bool startup = true;
  int startupRuns = 20;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else if (a == "--no-startup")
      startup = false;
    else if (a == "--startup-runs" && i + 1 < argc)
      startupRuns = std::atoi(argv[++i]);
    else
      return bench::usage(argv[0]);
  }
  engine::log::setLevel(engine::log::Level::Quiet);
  std::vector<bench::Row> rows;
  for (const auto& s : bench::scenarios()) {
    if (!only.empty() && s.name.find(only) == std::string::npos) continue;
    std::fprintf(stderr, "bench: %s ...\n", s.name.c_str());
    rows.push_back(bench::runInChild(s));
  }
  bench::Startup st;
  if (startup) {
    std::fprintf(stderr, "bench: start-up ...\n");
    st = bench::measureStartup(startupRuns);
  } else {
    st.error = "left out (--no-startup)";
  }
  bench::printTable(rows, st);
  for (const auto& r : rows)
    if (!r.ok) return 1;
  return 0;
}
