// Saving and clearing a drawing of 1,000, 100,000 and 1,000,000 objects, each size in a
// process of its own: from the tap on the save button (and from "OK" in the clear alert)
// to the end of the next drawn frame, how long the picture takes to be written beside
// the frames, and what resident and peak memory do meanwhile. Pictures are written as in
// a window, beside the frames (the headless wait for the writer is off).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/support/game_run.hpp"
#include "bench/support/painting.hpp"
#include "bench/support/stats.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/services.hpp"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
double peakMb() {
  struct rusage u {};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}
double mb(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The wandering finger may have tapped the bar tab and hidden the bar: shown again.
void showBar(GameRun& run) {
  for (int tries = 0; tries < 2; ++tries) {
    auto save = run.image("coloringbook/images/saveBtn.png");
    if (save && save->effectivelyVisible()) return;
    auto tabs = run.find([](const engine::DisplayObject& o) {
      return o.kind() == engine::Kind::Rect && std::abs(o.alpha - 0.01f) < 1e-4f;
    });
    if (tabs.empty()) break;
    if (auto at = run.grip(tabs.front())) run.tap(*at);
    run.advance(500);
  }
}

// One size: a line of figures.
std::string measure(size_t n) {
  GameRun run(false);
  run.options().waitForSaves = false;
  Painting paint(run);
  paint.paintUpTo(n);
  for (int i = 0; i < 30; ++i) run.e().step();
  showBar(run);
  const size_t objects = paint.strokes->size();
  auto& services = run.e().services();

  const size_t rssBefore = residentBytes();
  const double peakBefore = peakMb();
  auto t = Clock::now();
  tapButton(run, "saveBtn.png");
  run.e().step();
  const double saveFrame = msSince(t);
  const size_t rssAfterTap = residentBytes();
  while (services.savesUnderWay() > 0) run.e().step();
  const double written = msSince(t);
  const auto* alert = services.openAlert();
  if (!alert || alert->message.rfind("Your drawing was saved to ", 0) != 0)
    throw std::runtime_error("the save was not told as written");
  services.pressAlertButton(1);
  const double peakAfterSave = peakMb();

  tapButton(run, "clearBtn.png");
  if (!services.alertOpen()) throw std::runtime_error("no clear alert");
  t = Clock::now();
  services.pressAlertButton(1);
  run.e().step();
  const double clearFrame = msSince(t);
  if (!paint.strokes->empty()) throw std::runtime_error("the bin left paint");
  const size_t rssAfterClear = residentBytes();
  const double peakAfterClear = peakMb();

  char line[512];
  std::snprintf(line, sizeof line,
                "| %zu | %.1f | %.1f | %+.1f | %+.1f | %.1f | %.1f -> %.1f | %+.1f | %.1f |",
                objects, saveFrame, written, mb(rssAfterTap) - mb(rssBefore),
                peakAfterSave - peakBefore, clearFrame, mb(rssBefore), mb(rssAfterClear),
                peakAfterClear - peakAfterSave, peakAfterClear);
  return line;
}

std::string inChild(size_t n) {
  int fd[2];
  if (pipe(fd) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    std::string line;
    try {
      line = measure(n);
    } catch (const std::exception& e) {
      line = std::string("| ") + std::to_string(n) + " | failed: " + e.what() + " |";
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
  return text.empty() ? "| " + std::to_string(n) + " | ended without a result |" : text;
}

}  // namespace
}  // namespace bench

int main() {
  engine::log::setLevel(engine::log::Level::Quiet);
  std::printf(
      "| strokes objects | save: tap to next frame (ms) | written and told (ms) | RSS after the "
      "tap (MB) | peak "
      "during save (MB) | clear: OK to next frame (ms) | RSS before save -> after clear (MB) | "
      "peak during clear (MB) "
      "| peak RSS (MB) |\n|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (size_t n : {1000, 100000, 1000000})
    std::printf("%s\n", bench::inChild(n).c_str()), std::fflush(stdout);
  std::printf("Goal: tap to next frame under 50 ms, and no memory spike, at every size.\n");
}
