/* Preloaded into the game (LD_PRELOAD) to log its frames in a real window. The loop
   drains SDL's event queue once a turn, before it runs and draws the frames that are due,
   so the time from one drained queue to the next is one turn: a frame and the wait for the
   next. Each line of the file TILLY_FRAME_LOG is the ms since the first turn and the
   length of the turn that ended then, in ms. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double nowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int SDL_PollEvent(SDL_Event* event) {
  static int (*poll)(SDL_Event*);
  static FILE* log;
  static double first, last;
  if (!poll) poll = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int got = poll ? poll(event) : 0;
  if (got) return got;
  if (!log) {
    const char* path = getenv("TILLY_FRAME_LOG");
    if (!path || !(log = fopen(path, "w"))) return got;
    setvbuf(log, NULL, _IOLBF, 0); /* every line kept when the game is ended from outside */
    first = last = nowMs();
    return got;
  }
  const double now = nowMs();
  fprintf(log, "%.1f %.2f\n", now - first, now - last);
  last = now;
  return got;
}
