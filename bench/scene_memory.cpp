// Peak memory of each scene at three screen sizes, each scene and size in a process of its
// own (the headless game, every frame drawn offscreen by SDL's software renderer): the
// logo, the menu, a 16-piece puzzle, its reward and the colouring book with 10,000 marks
// of finger strokes. Beside each, the slowest frame of the three seconds measured: for the
// logo, the menu and the puzzle the scene's build is among them.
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
#include "bench/support/puzzle16.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"

namespace bench {
namespace {

struct Size {
  int width, height;
};

struct Scene {
  const char* name;
  // Runs the game into the scene.
  std::function<void(GameRun&)> reach;
};

// The scene asked for; it is built in the next frame.
void ask(GameRun& run, const std::string& scene) {
  run.e().scenes().gotoScene(scene, engine::Effect::None, 0);
}

double peakMb() {
  struct rusage u {};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The slowest of the frames `ms` of game time take.
double slowestFrame(GameRun& run, engine::Ms ms) {
  double slowest = 0;
  const engine::Ms end = run.e().now() + ms;
  while (engine::before(run.e().now(), end)) {
    const auto t = std::chrono::steady_clock::now();
    run.e().step();
    slowest = std::max(
        slowest,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
  }
  return slowest;
}

std::string measure(const Size& size, const Scene& scene) {
  GameRun run(false, 7, size.width, size.height);
  scene.reach(run);
  const double slowest = slowestFrame(run, 3000);
  char line[128];
  std::snprintf(line, sizeof line, "%.1f MB, %.0f ms", peakMb(), slowest);
  return line;
}

std::string inChild(const Size& size, const Scene& scene) {
  int fd[2];
  if (pipe(fd) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    std::string line;
    try {
      line = measure(size, scene);
    } catch (const std::exception& e) {
      line = std::string("failed: ") + e.what();
    }
    if (write(fd[1], line.data(), line.size()) < 0) _exit(1);
    _exit(0);
  }
  close(fd[1]);
  std::string text;
  char buf[256];
  for (ssize_t got; (got = read(fd[0], buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<size_t>(got));
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text.empty() ? "ended without a result" : text;
}

}  // namespace
}  // namespace bench

int main() {
  using bench::GameRun;
  engine::log::setLevel(engine::log::Level::Quiet);
  const bench::Size sizes[] = {{960, 640}, {1920, 1080}, {3840, 2160}};
  // Each scene's peak is taken over its first three seconds after the run given here; the
  // logo, menu and puzzle are only asked for, so their build is among those frames.
  const bench::Scene scenes[] = {
      {"logo", [](GameRun& run) { bench::ask(run, "logoscreen"); }},
      {"menu", [](GameRun& run) { bench::ask(run, "slidemenu"); }},
      {"16-piece puzzle",
       [](GameRun& run) {
         run.game().scenes().levelVar = 3;
         run.game().scenes().rotvalue = false;
         bench::ask(run, "puzzle_3");
       }},
      {"reward",
       [](GameRun& run) {
         bench::openPuzzle16(run);
         bench::solve16(run);
       }},
      {"colouring book, 10,000 marks",
       [](GameRun& run) {
         bench::Painting paint(run);
         paint.paintUpTo(10000);
       }},
  };
  std::printf("| scene | 960 x 640 | 1920 x 1080 | 3840 x 2160 |\n|---|---:|---:|---:|\n");
  for (const auto& scene : scenes) {
    std::printf("| %s |", scene.name);
    for (const auto& size : sizes) std::printf(" %s |", bench::inChild(size, scene).c_str());
    std::printf("\n");
    std::fflush(stdout);
  }
  std::printf(
      "Peak resident memory and the slowest frame of the scene's first 3 s. Goals: under 300 MB "
      "at 1920 x 1080 and 600 MB at 3840 x 2160.\n");
}
