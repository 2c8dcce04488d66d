// Undo and save in the colouring book as a child paints it, each drawing in a process of
// its own (960 x 640 unless told, SDL's software renderer offscreen): finger strokes of 300
// moves (about 600 marks) wandering clear of the buttons and the tool bar, a fill poured
// after every tenth, until the layer holds N marks (100,000 and 1,000,000). Then the save
// tapped: after a frame, right after a stroke and right after an undo (before a frame
// shows either); undo tapped K times (100 and 1,000; once a frame, and once every ten
// frames), a second of frames
// with nothing tapped, and the save tapped again. Told: the slowest fill, the saves, the
// five slowest undo frames, how many took over 33 and 50 ms, the five slowest frames after,
// the most pictures the renderer kept of the layer, and peak memory.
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
#include "engine/display/stage.hpp"
#include "engine/platform/services.hpp"
#include "engine/render/draw_list.hpp"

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

struct Size {
  int width = 960, height = 640;
};

std::string fiveSlowest(std::vector<double> frames) {
  std::sort(frames.rbegin(), frames.rend());
  std::string worst;
  for (size_t i = 0; i < 5 && i < frames.size(); ++i) {
    char one[32];
    std::snprintf(one, sizeof one, "%s%.0f", i ? ", " : "", frames[i]);
    worst += one;
  }
  return worst;
}

std::string measure(size_t marks, int undos, int pace, Size size) {
  GameRun run(false, 7, size.width, size.height);
  run.options().waitForSaves = false;
  Painting paint(run);
  const auto painted = paint.paintUpTo(marks, 10);
  for (int i = 0; i < 30; ++i) run.e().step();
  const size_t drawn = paint.strokes->size();
  const double firstSave = save(run);
  // Saved before a frame has drawn what changed: a stroke just painted, an undo just tapped.
  paint.begin();
  for (int i = 0; i < 300; ++i) paint.move();
  paint.end();
  const double saveAfterStroke = save(run);
  tapButton(run, "undoBtn.png");
  const double saveAfterUndo0 = save(run);

  // Undo tapped once a frame, then a second of frames with nothing tapped, in which the
  // renderer goes on bringing up deeper pictures.
  const double picture = static_cast<double>(run.e().stage().pixelWidth()) *
                         static_cast<double>(run.e().stage().pixelHeight()) * 4 / (1024.0 * 1024.0);
  size_t mostPictures = 0, mostMarks = 0;
  // The marks a frame draws into the layer's pictures, told by the list it is about to
  // draw (built again, untimed): what the frame's time follows, whatever the machine's load.
  const auto marksNext = [&] {
    size_t n = 0;
    for (const auto& item : run.e().drawList().items) {
      if (item.type != engine::DrawItem::Type::Cached) continue;
      const auto& l = item.cached;
      n += l.count - l.first + (l.ahead ? l.ahead->to.count - l.ahead->from.count : 0);
    }
    return n;
  };
  std::vector<double> frames, after;
  const auto frame = [&](bool tap) {
    if (tap) tapButton(run, "undoBtn.png");
    mostMarks = std::max(mostMarks, marksNext());
    frames.push_back(timed([&] { run.e().step(); }));
  };
  for (int i = 0; i < undos; ++i) {
    frame(true);
    for (int f = 1; f < pace; ++f) frame(false);
    mostPictures = std::max(mostPictures, run.renderer().inner().layerPictureCount());
  }
  for (int i = 0; i < 60; ++i) after.push_back(timed([&] { run.e().step(); }));
  const double saveAfterUndo = save(run);
  const auto over = [&](double ms) {
    return std::count_if(frames.begin(), frames.end(), [ms](double f) { return f > ms; });
  };
  char line[768];
  std::snprintf(
      line, sizeof line,
      "| %dx%d | %zu | %d + %d | %d, %d | %.0f | %.0f / %.0f / %.0f | %s | %ld | %ld | %.1f | "
      "%zu | %s | %.0f | %zu | %zu (%.0f MB) | %.1f |",
      size.width, size.height, drawn, painted.strokes, painted.fills, undos, pace,
      painted.slowestFill, firstSave, saveAfterStroke, saveAfterUndo0, fiveSlowest(frames).c_str(),
      over(33), over(50), median(frames), mostMarks, fiveSlowest(after).c_str(), saveAfterUndo,
      paint.strokes->size(), mostPictures, static_cast<double>(mostPictures) * picture, peakMb());
  return line;
}

std::string inChild(size_t marks, int undos, int pace, Size size) {
  int fd[2];
  if (pipe(fd) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    std::string line;
    try {
      line = measure(marks, undos, pace, size);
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

// `--quick`: 100,000 marks only; `--marks N`, `--undos K`, `--pace F`: those runs only;
// `--screen WxH`: another size than 960 x 640.
int main(int argc, char** argv) {
  engine::log::setLevel(engine::log::Level::Quiet);
  bool quick = false;
  size_t onlyMarks = 0;
  int onlyUndos = 0, onlyPace = 0;
  bench::Size size;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    if (arg == "--quick") quick = true;
    if (arg == "--screen" && std::sscanf(value, "%dx%d", &size.width, &size.height) != 2) return 2;
    if (arg == "--marks") onlyMarks = std::stoul(value);
    if (arg == "--undos") onlyUndos = std::stoi(value);
    if (arg == "--pace") onlyPace = std::stoi(value);
  }
  std::printf(
      "| screen | marks | strokes + fills | undos, frames a tap | slowest fill (ms) | save; before "
      "a frame, after a stroke; after an undo (ms) | slowest five frames while undoing (ms) | "
      "over 33 ms | over 50 ms | median frame (ms) | most marks a frame | slowest five of the 60 "
      "frames after (ms) | "
      "save after the undos (ms) | marks left | layer pictures, most | peak RSS (MB) |\n"
      "|---|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---|---:|---:|---:|---:|\n");
  for (size_t marks : {size_t{100000}, size_t{1000000}})
    for (int undos : {100, 1000})
      // Tapped once a frame, faster than any finger, and six times a second.
      for (int pace : {1, 10}) {
        if ((quick && marks > 100000) || (onlyMarks && marks != onlyMarks) ||
            (onlyUndos && undos != onlyUndos) || (onlyPace && pace != onlyPace))
          continue;
        std::printf("%s\n", bench::inChild(marks, undos, pace, size).c_str());
        std::fflush(stdout);
      }
  std::printf(
      "Goal: no undo frame over 50 ms (none over 33 ms) and under 100 MB at 1,000,000 "
      "marks.\n");
}
