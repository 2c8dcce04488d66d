#include "engine/backend/sdl/kiosk_window.hpp"

#include <SDL_syswm.h>

#include "engine/backend/sdl/full_screen.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr Uint32 kLookEvery = 250;  // ms of the wall clock

struct X11Window {
  Display* display = nullptr;
  ::Window window = 0;
  explicit operator bool() const { return display != nullptr; }
};

X11Window x11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

// A request to the window manager about our window (EWMH): the standard way to change
// what it keeps of a managed window.
void askWindowManager(const X11Window& x, const char* message, long a, long b, long c) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = x.window;
  ev.xclient.message_type = XInternAtom(x.display, message, False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = a;
  ev.xclient.data.l[1] = b;
  ev.xclient.data.l[2] = c;
  ev.xclient.data.l[3] = 1;  // from an application
  XSendEvent(x.display, DefaultRootWindow(x.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(x.display);
}

// Whether the window manager shows our window full screen (its _NET_WM_STATE says so).
bool shownFullScreen(const X11Window& x) {
  const Atom state = XInternAtom(x.display, "_NET_WM_STATE", True);
  const Atom full = XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", True);
  if (state == None || full == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(x.display, x.window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 32) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == full;
  }
  if (data) XFree(data);
  return found;
}

}  // namespace

KioskWindow::KioskWindow(SDL_Window* window, FullScreen& fullScreen)
    : window_(window), fullScreen_(fullScreen) {
  // SDL takes the keyboard whenever the window has the focus, and lets it go when it has not.
  SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
  if (auto x = x11Of(window_); x && windowManagerDoesFullScreen(window_))
    askWindowManager(x, "_NET_WM_DESKTOP", 0xFFFFFFFF, 1, 0);  // on every desktop
}

std::string KioskWindow::lost() const {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & SDL_WINDOW_MINIMIZED) return "minimised";
  if (flags & SDL_WINDOW_HIDDEN) return "hidden";
  if (!fullScreen_.on()) return "out of full screen";
  if (fullScreen_.byWindowManager())
    if (auto x = x11Of(window_); x && !shownFullScreen(x)) return "out of full screen";
  return "";
}

void KioskWindow::hold() {
  const Uint32 now = SDL_GetTicks();
  if (now - lastLook_ < kLookEvery) return;
  lastLook_ = now;
  const std::string why = lost();
  if (why.empty()) return;
  log::info("window: kiosk takes the screen back (" + why + ")");
  takeBack();
}

void KioskWindow::takeBack() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
  if (flags & SDL_WINDOW_HIDDEN) SDL_ShowWindow(window_);
  auto x = x11Of(window_);
  if (!fullScreen_.on()) {
    fullScreen_.set(true);
  } else if (x && fullScreen_.byWindowManager()) {
    // SDL still counts the window full screen when the window manager took it away, so
    // it would not ask again: the request goes to the window manager itself.
    askWindowManager(x, "_NET_WM_STATE", 1,
                     XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False), 0);
  }
  if (x) askWindowManager(x, "_NET_WM_DESKTOP", 0xFFFFFFFF, 1, 0);
  SDL_RaiseWindow(window_);
}

}  // namespace engine
