// Start-up time: from starting a program to its first presented frame, for the game and
// for a bare SDL2 program that opens a window and presents one frame, measured the same
// way in one run: each is started with a small library preloaded that ends the process
// right after its first SDL_RenderPresent, and the run time of the process is timed.
// Needs a display (xvfb-run gives one).
#pragma once
#include <string>

namespace bench {

struct Startup {
  bool ok = false;
  std::string error;
  int runs = 0;
  double gameMedian = 0, gameP99 = 0, bareMedian = 0, bareP99 = 0;  // ms
};

Startup measureStartup(int runs);

}  // namespace bench
