// Undo and save in the colouring book as a child paints it, each size in a process of its
// own (960 x 640, SDL's software renderer offscreen): finger strokes of 300 moves (about
// 600 marks) wandering clear of the buttons and the tool bar, a fill poured after every
// tenth, until the layer holds N marks. Then the save tapped: after a frame, right after a
// stroke and right after an undo (before a frame shows either); undo tapped K times (a
// frame each), and the save tapped again after the last undo. Told: the slowest fill, the save's
// frames, the five slowest undo frames, how many took over 50 and 100 ms, and peak memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/game_run.hpp"
#include "bench/support/painting.hpp"
#include "bench/support/stats.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/services.hpp"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double timed(const std::function<void()>& f) {
  const auto t = Clock::now();
  f();
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double peakMb() {
  struct rusage u {};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void tapButton(GameRun& run, const char* file) {
  auto button = run.image(std::string("coloringbook/images/") + file);
  auto at = button ? run.grip(button) : std::nullopt;
  if (!at) throw std::runtime_error(std::string("no ") + file + " to tap");
  run.tap(*at);
}

// The save tapped, its frame measured, and the written picture's alert answered.
double save(GameRun& run) {
  auto& services = run.e().services();
  const double ms = timed([&] {
    tapButton(run, "saveBtn.png");
    run.e().step();
  });
  while (services.savesUnderWay() > 0) run.e().step();
  if (!services.alertOpen()) throw std::runtime_error("the save told nothing");
  services.pressAlertButton(1);
  run.e().step();
  return ms;
}

std::string measure(size_t marks, int undos) {
  GameRun run(false);
  run.options().waitForSaves = false;
  Painting paint(run);
  // Clear of the exit, save, clear and undo buttons at the top and the tool bar below.
  paint.left = 70, paint.top = 70, paint.right = 400, paint.bottom = 210;
  double slowestFill = 0;
  int strokes = 0, fills = 0;
  while (paint.strokes->size() < marks) {
    paint.begin();
    for (int i = 0; i < 300; ++i) {
      paint.move();
      if (i % 50 == 49) run.e().step();
    }
    paint.end();
    run.e().step();
    if (++strokes % 10 == 0) {
      tapButton(run, "bucketBtn.png");
      run.e().step();
      const Point at{paint.left + (paint.right - paint.left) * paint.random(),
                     paint.top + (paint.bottom - paint.top) * paint.random()};
      slowestFill = std::max(slowestFill, timed([&] {
                               run.tap(at);
                               run.e().step();
                             }));
      ++fills;
      tapButton(run, "brushBtn.png");
      run.e().step();
    }
  }
  for (int i = 0; i < 30; ++i) run.e().step();
  const size_t painted = paint.strokes->size();
  const double firstSave = save(run);
  // Saved before a frame has drawn what changed: a stroke just painted, an undo just tapped.
  paint.begin();
  for (int i = 0; i < 300; ++i) paint.move();
  paint.end();
  const double saveAfterStroke = save(run);
  tapButton(run, "undoBtn.png");
  const double saveAfterUndo0 = save(run);

  std::vector<double> frames;
  for (int i = 0; i < undos; ++i)
    frames.push_back(timed([&] {
      tapButton(run, "undoBtn.png");
      run.e().step();
    }));
  const double saveAfterUndo = save(run);
  std::sort(frames.rbegin(), frames.rend());
  const auto over = [&](double ms) {
    return std::count_if(frames.begin(), frames.end(), [ms](double f) { return f > ms; });
  };
  std::string worst;
  for (size_t i = 0; i < 5 && i < frames.size(); ++i) {
    char one[32];
    std::snprintf(one, sizeof one, "%s%.0f", i ? ", " : "", frames[i]);
    worst += one;
  }
  char line[512];
  std::snprintf(line, sizeof line,
                "| %zu | %d + %d | %.0f | %.0f / %.0f / %.0f | %d | %s | %ld | %ld | %.1f | %.0f | "
                "%zu | %.1f |",
                painted, strokes, fills, slowestFill, firstSave, saveAfterStroke, saveAfterUndo0,
                undos, worst.c_str(), over(50), over(100), median(frames), saveAfterUndo,
                paint.strokes->size(), peakMb());
  return line;
}

std::string inChild(size_t marks, int undos) {
  int fd[2];
  if (pipe(fd) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    std::string line;
    try {
      line = measure(marks, undos);
    } catch (const std::exception& e) {
      line = "| " + std::to_string(marks) + " | failed: " + e.what() + " |";
    }
    if (write(fd[1], line.data(), line.size()) < 0) _exit(1);
    _exit(0);
  }
  close(fd[1]);
  std::string text;
  char buf[1024];
  for (ssize_t got; (got = read(fd[0], buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<size_t>(got));
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text.empty() ? "| " + std::to_string(marks) + " | ended without a result |" : text;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  engine::log::setLevel(engine::log::Level::Quiet);
  std::printf(
      "| marks | strokes + fills | slowest fill (ms) | save; before a frame, after a stroke; "
      "after an undo (ms) | undos | slowest five undo "
      "frames (ms) | over 50 ms | over 100 ms | median undo frame (ms) | save after the undos "
      "(ms) | marks left | peak RSS (MB) |\n"
      "|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|\n");
  // `--quick`: the smaller drawing only.
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  std::vector<std::pair<size_t, int>> runs{{100000, 100}};
  if (!quick) runs.push_back({1000000, 1000});
  for (const auto& [marks, undos] : runs)
    std::printf("%s\n", bench::inChild(marks, undos).c_str()), std::fflush(stdout);
  std::printf("Goal: no undo frame over 50 ms and under 100 MB at 1,000,000 marks.\n");
}
