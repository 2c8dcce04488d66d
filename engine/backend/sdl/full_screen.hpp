// Full screen for the desktop window, on and off, with or without a window manager.
//
// With a window manager that does full screen (EWMH's _NET_WM_STATE_FULLSCREEN), SDL asks
// it. Without one (a kiosk X server, Xvfb) nobody answers that request: the window kept its
// size while SDL drew for the whole screen, and leaving did not bring it back. There the
// window itself is moved over the whole display and back to its own size and place.
#pragma once

struct SDL_Window;

namespace engine {

class FullScreen {
 public:
  explicit FullScreen(SDL_Window* window) : window_(window) {}
  bool on() const { return on_; }
  // Returns false (and logs why) when the change could not be made.
  bool set(bool on);
  bool toggle() { return set(!on_); }
  // On, and asked of the window manager (not the window moved over the display by hand).
  bool byWindowManager() const { return on_ && !byHand_; }

 private:
  SDL_Window* window_;
  bool on_ = false;
  bool byHand_ = false;  // on without a window manager: the window was moved and resized
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;  // the window's own place, to come back to
};

// Whether a window manager that does full screen looks after this window's display.
bool windowManagerDoesFullScreen(SDL_Window* window);

}  // namespace engine
