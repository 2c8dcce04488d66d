/* Loaded into a program (LD_PRELOAD) to time its start-up: the first SDL_RenderPresent
   shows its frame and then ends the process at once, so the process's run time is the
   time to its first presented frame. With TILLY_FIRST_FRAME=path.bmp the frame is also
   kept as a picture, to see what was shown; TILLY_PRESENTS=n waits for the n-th frame. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static int presented = 0;
  void (*present)(SDL_Renderer*) = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  const char* wanted = getenv("TILLY_PRESENTS");
  if (wanted && ++presented < atoi(wanted)) {
    if (present) present(renderer);
    return;
  }
  const char* keep = getenv("TILLY_FIRST_FRAME");
  if (keep && *keep) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(renderer, NULL, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
      SDL_SaveBMP(s, keep);
    if (s) SDL_FreeSurface(s);
  }
  if (present) present(renderer);
  _exit(0);
}
