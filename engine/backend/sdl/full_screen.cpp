/*
 * Switches one SDL window between its own place and the whole display. Going on, set() stores the
 * window's position and size, then takes one of two ways: SDL's desktop full screen, or a
 * borderless window laid over the display's bounds. byHand_ remembers the way taken so that
 * leaving undoes the same one. Which way applies is read from two properties of the X root window.
 */
#include "engine/backend/sdl/full_screen.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// The atoms a window property holds (at most `most`), or none.
template <class F>
void readAtoms(Display* d, ::Window w, const char* property, long most, F&& each) {
  // True looks up an existing atom only: a name nobody has interned cannot be a property of any
  // window.
  const Atom name = XInternAtom(d, property, True);
  if (name == None) return;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, name, 0, most, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands over format 32 items as C longs, eight bytes each on 64-bit Linux, so a 32-bit
    // pointer would misread them.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) each(values[i]);
  }
  if (data) XFree(data);
}

}  // namespace

bool windowManagerDoesFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo() reads the version from the struct, so it must be filled in before the
  // call.
  SDL_VERSION(&info.version);
  // Anything but X (Wayland's compositor, say) manages its windows itself.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* d = info.info.x11.display;
  const ::Window root = DefaultRootWindow(d);
  bool managed = false, fullScreen = false;
  readAtoms(d, root, "_NET_SUPPORTING_WM_CHECK", 1, [&](unsigned long) { managed = true; });
  if (!managed) return false;
  const Atom wanted = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", True);
  readAtoms(d, root, "_NET_SUPPORTED", 4096,
            [&](unsigned long a) { fullScreen = fullScreen || a == wanted; });
  return fullScreen;
}

bool FullScreen::set(bool on) {
  // A repeated set(true) must stop here, or the full-screen bounds would be stored as the window's
  // own place.
  if (on == on_) return true;
  if (on) {
    SDL_GetWindowPosition(window_, &x_, &y_);
    SDL_GetWindowSize(window_, &width_, &height_);
    byHand_ = !windowManagerDoesFullScreen(window_);
    if (byHand_) {
      SDL_Rect bounds;
      const int display = SDL_GetWindowDisplayIndex(window_);
      if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        log::warn(std::string("window: cannot go full screen: ") + SDL_GetError());
        return false;
      }
      log::info("window: no window manager does full screen; the window covers the display itself");
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
      SDL_RaiseWindow(window_);
    } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      log::warn(std::string("window: cannot go full screen: ") + SDL_GetError());
      return false;
    }
  } else if (byHand_) {
    SDL_SetWindowSize(window_, width_, height_);
    SDL_SetWindowPosition(window_, x_, y_);
    SDL_SetWindowBordered(window_, SDL_TRUE);
  } else if (SDL_SetWindowFullscreen(window_, 0) != 0) {
    log::warn(std::string("window: cannot leave full screen: ") + SDL_GetError());
    return false;
  } else {
    // The window manager may hand back a size of its own choosing; ask for ours.
    SDL_SetWindowSize(window_, width_, height_);
    SDL_SetWindowPosition(window_, x_, y_);
  }
  on_ = on;
  return true;
}

}  // namespace engine
