// Kiosk mode's hold on the window: while it has the focus it takes the keyboard (SDL's
// keyboard grab, so the window manager's own keys, such as showing the desktop or going to
// another one, never reach it), it lies on every desktop, and whenever it loses the screen
// (unmapped, iconified, full screen taken away) it takes it back and comes to the front.
// What cannot be caught from inside, a kill from another program, the README names.
#pragma once
#include <SDL.h>

#include <string>

namespace engine {

class FullScreen;

class KioskWindow {
 public:
  KioskWindow(SDL_Window* window, FullScreen& fullScreen);
  // Called often (every loop of the window, also while it is hidden); looks at most four
  // times a second and takes the screen back when it has lost it.
  void hold();

 private:
  // Why the window does not have the screen as a kiosk should, or "" when it does.
  std::string lost() const;
  void takeBack();
  SDL_Window* window_;
  FullScreen& fullScreen_;
  Uint32 lastLook_ = 0;
};

}  // namespace engine
