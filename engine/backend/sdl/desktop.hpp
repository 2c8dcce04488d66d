// The desktop backend: a resizable window with the SDL renderer, the mixer (or silence)
// and the desktop platform, and the loop that runs the engine in it.
//
// Implements: the window (960 x 640 unless told, title and icon, full screen on F11 or
// --fullscreen), letterboxing on every resize, fixed 60 Hz steps from the real clock with
// a short catch-up, mouse and touch screens feeding the one touch (the first finger only;
// SDL's copies of one as the other are ignored), a touch that leaves the window or loses
// it still ends, pausing while minimised or hidden, closing at once (in kiosk mode: only
// when the game agrees).
// Not implemented: several fingers at once, keyboard play (the game has none).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/desktop_platform.hpp"

struct SDL_Window;

namespace engine {

struct Backend;
class Engine;

class SdlRenderer;

struct DesktopOptions {
  std::string title = "Tilly";
  int width = 960, height = 640;  // window size at start
  bool fullscreen = false;
  // Full screen for good: F11 and Alt+Enter do nothing, and the window manager's close
  // request (Alt+F4) and Escape ask the engine's onCloseRequest instead of ending the run.
  // A quit signal (SIGTERM, Ctrl+C in the terminal) still ends it at once.
  bool kiosk = false;
  std::string iconPath;  // a picture for the window's icon; empty = none
  // Sounds are kept in time but not played, each ending after its length in the game's
  // time as a headless game's do. A window driven by a script needs it: the mixer ends a
  // sound by the wall clock, and what waits for a sound's end (the colouring book opens
  // when its click has sounded) would come at a game time set by how fast the script and
  // the drawing run.
  bool silent = false;
  DesktopPlatformOptions platform;
};

class Desktop {
 public:
  // Opens the window; nothing (and why) when there is no display for it.
  static std::unique_ptr<Desktop> open(const DesktopOptions& options, std::string* why);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  Backend backend();
  // Runs the engine until the window is closed.
  void run(Engine& engine);
  // Runs the window with the engine's time moved by `drive` alone (a script's "advance"),
  // not by the clock, so a script sees the very frames a headless run shows. Between
  // calls the window follows its events (a resize lays out afresh, an uncovered window is
  // drawn again); `drive` should return within a few ms, and false to end the run.
  void runDriven(Engine& engine, const std::function<bool()>& drive);
  // The window itself (tests resize it as a person would).
  SDL_Window* window() const;

 private:
  struct Impl;
  explicit Desktop(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
