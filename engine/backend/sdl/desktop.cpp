#include "engine/backend/sdl/desktop.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>

#include "engine/backend/sdl/full_screen.hpp"
#include "engine/backend/sdl/kiosk_window.hpp"
#include "engine/backend/sdl/sdl_audio.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/backend/sdl_free/timed_audio.hpp"
#include "engine/core/log.hpp"
#include "engine/input/corner_hold.hpp"
#include "engine/input/one_finger.hpp"
#include "engine/loop/engine.hpp"

namespace engine {
namespace {

// After a stall (a slow disk, a dragged window) the game catches up this many frames at
// most, then goes on from the present: time in the game never runs in a burst.
constexpr int kMostCatchUpFrames = 3;

std::string windowEventName(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SHOWN:
      return "shown";
    case SDL_WINDOWEVENT_HIDDEN:
      return "hidden";
    case SDL_WINDOWEVENT_EXPOSED:
      return "exposed";
    case SDL_WINDOWEVENT_MOVED:
      return "moved";
    case SDL_WINDOWEVENT_RESIZED:
      return "resized";
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return "size changed";
    case SDL_WINDOWEVENT_MINIMIZED:
      return "minimised";
    case SDL_WINDOWEVENT_MAXIMIZED:
      return "maximised";
    case SDL_WINDOWEVENT_RESTORED:
      return "restored";
    case SDL_WINDOWEVENT_ENTER:
      return "pointer in";
    case SDL_WINDOWEVENT_LEAVE:
      return "pointer out";
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return "focus gained";
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return "focus lost";
    case SDL_WINDOWEVENT_CLOSE:
      return "close";
    case SDL_WINDOWEVENT_TAKE_FOCUS:
      return "offered focus";
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return "moved to display " + std::to_string(w.data1);
    default:
      return "event " + std::to_string(w.event);
  }
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The window's icon at 128 pixels at most: the X server takes no icon property as big as
// the 512-pixel picture. Each pixel is the mean of a square of the picture's, weighted by
// their opacity, so that the small icon keeps its outlines and its soft edge.
SurfacePtr windowIcon(SDL_Surface* picture) {
  constexpr int kMost = 128;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  if (!argb) return argb;
  const int factor = (std::max(argb->w, argb->h) + kMost - 1) / kMost;
  if (factor <= 1) return argb;
  const int w = argb->w / factor, h = argb->h / factor;
  SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888),
                   SDL_FreeSurface);
  if (!small) return small;
  auto pixel = [](SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const Uint32 p = *pixel(argb.get(), x * factor + dx, y * factor + dy);
          const Uint32 pa = p >> 24;
          a += pa;
          r += pa * (p >> 16 & 0xFF);
          g += pa * (p >> 8 & 0xFF);
          b += pa * (p & 0xFF);
        }
      }
      const uint64_t n = uint64_t(factor) * factor;
      *pixel(small.get(), x, y) =
          a == 0 ? 0
                 : Uint32(a / n) << 24 | Uint32(r / a) << 16 | Uint32(g / a) << 8 | Uint32(b / a);
    }
  }
  return small;
}

// SDL falls back to drivers that show nothing when it finds no screen: a game in such a
// "window" plays unseen until it is killed. They count only when asked for by name.
bool invisibleDriver(const std::string& name) { return name == "offscreen" || name == "dummy"; }

bool askedForDriver(const std::string& name) {
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // SDL_VIDEODRIVER too
  if (!wanted) return false;
  std::stringstream list(wanted);
  for (std::string item; std::getline(list, item, ',');)
    if (SDL_strcasecmp(item.c_str(), name.c_str()) == 0) return true;
  return false;
}

}  // namespace

struct Desktop::Impl {
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<DesktopPlatform> platform;
  std::unique_ptr<FullScreen> fullScreen;
  bool videoStarted = false;
  bool kiosk = false;
  std::unique_ptr<KioskWindow> kioskWindow;
  CornerHold cornerHold;  // kiosk mode: how a grown-up at a touch screen asks to leave

  OneFinger oneFinger;  // device pixels
  int screenW = 0, screenH = 0;

  ~Impl() {
    // How many frames were drawn at all (a window at rest draws none): the benches read it.
    if (renderer)
      log::info("window: " + std::to_string(renderer->framesPresented()) + " frames drawn");
    renderer.reset();
    audio.reset();
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last of SDL: let it close what it opened on the way (its D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  // Follows the window's size: the scale and the screen-origin offsets change at once, to
  // those of a fresh start at this size (the scene's pinned corner buttons move with the
  // edges, and the pictures become the twins sharp at the new scale).
  void fitScreen(Engine& e) {
    int w = renderer->pixelWidth(), h = renderer->pixelHeight();
    if (w <= 0 || h <= 0 || (w == screenW && h == screenH)) return;
    screenW = w;
    screenH = h;
    e.stage().setScreen(w, h);
    logScreen(e);
  }

  void logScreen(Engine& e) {
    log::info("window: screen " + std::to_string(screenW) + "x" + std::to_string(screenH) +
              " pixels, scale " + std::to_string(e.stage().scale()) + ", showing " +
              std::to_string(int(e.stage().viewableContentWidth() + 0.5f)) + "x" +
              std::to_string(int(e.stage().viewableContentHeight() + 0.5f)) + " units");
  }

  // Window coordinates to device pixels: on a high-density screen they differ.
  void fromWindow(int wx, int wy, float& px, float& py) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    px = wx * float(screenW) / std::max(1, ww);
    py = wy * float(screenH) / std::max(1, wh);
  }

  void deliver(Engine& e, const OneFinger::Touch& t) {
    Point c = e.stage().toContent(t.x, t.y);
    if (log::level() == log::Level::Verbose)
      log::info(std::string("touch ") + phaseName(t.phase) + " at " + std::to_string(c.x) + ", " +
                std::to_string(c.y));
    if (kiosk) cornerHold.feed(e.stage(), t.phase, c, e.now());
    e.touch(t.phase, c.x, c.y);
  }

  // Kiosk mode, between frames: the window keeps the screen, and a finger held in a corner
  // asks to leave.
  void holdKiosk(Engine& e) {
    if (kioskWindow) kioskWindow->hold();
    if (kiosk && cornerHold.due(e.now())) askToClose(e);
  }

  // Every pointer event goes through the one-finger rule. While the mouse owns the touch,
  // its release comes even from outside the window.
  void pointer(Engine& e, Phase phase, OneFinger::Pointer p, float px, float py) {
    const bool mouseBefore = followingMouse();
    auto t = oneFinger.feed(phase, p, px, py);
    if (followingMouse() != mouseBefore) SDL_CaptureMouse(followingMouse() ? SDL_TRUE : SDL_FALSE);
    if (t) deliver(e, *t);
  }

  void cancelTouch(Engine& e) {
    if (followingMouse()) SDL_CaptureMouse(SDL_FALSE);
    if (auto t = oneFinger.cancel()) deliver(e, *t);
  }

  bool followingMouse() const {
    return oneFinger.following() && oneFinger.following()->device == OneFinger::Device::Mouse;
  }

  void mouse(Engine& e, Phase phase, int wx, int wy) {
    float px, py;
    fromWindow(wx, wy, px, py);
    pointer(e, phase, {OneFinger::Device::Mouse, 0}, px, py);
  }

  void finger(Engine& e, Phase phase, const SDL_TouchFingerEvent& f) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of a mouse event
    pointer(e, phase, {OneFinger::Device::Finger, f.fingerId}, f.x * screenW, f.y * screenH);
  }

  // Kiosk mode: a close request is a question for the game (its parents' gate).
  void askToClose(Engine& e) {
    log::info("window: close asked in kiosk mode");
    cancelTouch(e);
    if (e.onCloseRequest) e.onCloseRequest();
  }

  void toggleFullscreen() { fullScreen->toggle(); }

  // Returns false when the window is closed.
  bool windowEvent(Engine& e, const SDL_WindowEvent& w) {
    log::info("window: " + windowEventName(w));
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE:
        if (!kiosk) return false;
        askToClose(e);
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        renderer->showFrameAgain();
        fitScreen(e);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        cancelTouch(e);
        e.setPaused(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_EXPOSED:
        renderer->showFrameAgain();  // what the window showed may be gone
        if (!(SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)))
          e.setPaused(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button's release may go to another window now: the touch ends here.
        cancelTouch(e);
        break;
    }
    return true;
  }

  // Returns false when the game should end.
  bool handle(Engine& e, const SDL_Event& ev) {
    // SDL also sends touches as mouse events (SDL_TOUCH_MOUSEID): the fingers themselves
    // are followed. Only the left button touches.
    auto leftButton = [&] {
      return ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT;
    };
    switch (ev.type) {
      case SDL_QUIT:
        log::info("window: quit");
        return false;
      case SDL_WINDOWEVENT:
        return windowEvent(e, ev.window);
      case SDL_RENDER_TARGETS_RESET:
        log::info("window: render targets lost");
        renderer->targetsReset();
        return true;
      case SDL_RENDER_DEVICE_RESET:
        log::info("window: render device lost");
        renderer->deviceReset();
        return true;
      case SDL_KEYDOWN:
        if (ev.key.repeat) return true;
        if (ev.key.keysym.sym == SDLK_F11 ||
            (ev.key.keysym.sym == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT))) {
          if (!kiosk) toggleFullscreen();
        } else if (ev.key.keysym.sym == SDLK_ESCAPE && kiosk) {
          askToClose(e);
        } else if (ev.key.keysym.sym == SDLK_F4 && (ev.key.keysym.mod & KMOD_ALT) && kiosk) {
          // While the keyboard is the kiosk's, the window manager never sees Alt+F4: it
          // asks as the window's close would (a close that comes too finds the gate open).
          askToClose(e);
        }
        return true;
      case SDL_TEXTINPUT:
        // Digits typed answer the parents' gate: as text, so any keyboard's layout (and the
        // number pad) gives the digit its key shows.
        for (const char* c = ev.text.text; *c; ++c)
          if (*c >= '0' && *c <= '9') e.digitKey(*c - '0');
        return true;
      case SDL_MOUSEBUTTONDOWN:
        if (leftButton()) mouse(e, Phase::Began, ev.button.x, ev.button.y);
        return true;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID) mouse(e, Phase::Moved, ev.motion.x, ev.motion.y);
        return true;
      case SDL_MOUSEBUTTONUP:
        if (leftButton()) mouse(e, Phase::Ended, ev.button.x, ev.button.y);
        return true;
      case SDL_FINGERDOWN:
        finger(e, Phase::Began, ev.tfinger);
        return true;
      case SDL_FINGERMOTION:
        finger(e, Phase::Moved, ev.tfinger);
        return true;
      case SDL_FINGERUP:
        finger(e, Phase::Ended, ev.tfinger);
        return true;
      default:
        return true;
    }
  }
};

Desktop::Desktop(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Desktop::~Desktop() = default;

std::unique_ptr<Desktop> Desktop::open(const DesktopOptions& options, std::string* why) {
  auto impl = std::make_unique<Impl>();
  // The name the desktop shows for the window's program and its sound stream.
  SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
  // In kiosk mode closing the window is a request, not the end: SDL must not turn it into
  // a quit (which then means only a signal).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, options.kiosk ? "0" : "1");
  impl->kiosk = options.kiosk;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = std::string("no display for the window (") + SDL_GetError() + ")";
    return nullptr;
  }
  impl->videoStarted = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && invisibleDriver(driver) && !askedForDriver(driver)) {
    if (why)
      *why =
          std::string("no display for the window (only SDL's ") + driver + " video driver started)";
    return nullptr;
  }
  // Full screen comes after the window is made: without a window manager it is the
  // window's own doing, and leaving it goes back to the size asked for here.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!impl->window) {
    if (why) *why = std::string("cannot open the window (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(impl->window, 240, 160);
  impl->fullScreen = std::make_unique<FullScreen>(impl->window);
  if (options.fullscreen) impl->fullScreen->set(true);
  if (options.kiosk)
    impl->kioskWindow = std::make_unique<KioskWindow>(impl->window, *impl->fullScreen);
  if (!options.iconPath.empty()) {
    SurfacePtr picture(IMG_Load(options.iconPath.c_str()), SDL_FreeSurface);
    SurfacePtr icon = picture ? windowIcon(picture.get()) : SurfacePtr(nullptr, SDL_FreeSurface);
    if (icon)
      SDL_SetWindowIcon(impl->window, icon.get());
    else
      log::warn("window: no icon from " + options.iconPath + " (" + SDL_GetError() + ")");
  }
  impl->renderer = SdlRenderer::forWindow(impl->window, why);
  if (!impl->renderer) return nullptr;
  log::info("window: drawing with " + impl->renderer->driverName());
  impl->audio = options.silent ? std::make_unique<TimedAudio>() : openAudio();
  impl->platform = std::make_unique<DesktopPlatform>(options.platform);
  return std::unique_ptr<Desktop>(new Desktop(std::move(impl)));
}

SDL_Window* Desktop::window() const { return impl_->window; }

Backend Desktop::backend() {
  return Backend{impl_->renderer.get(), impl_->audio.get(), impl_->platform.get()};
}

void Desktop::run(Engine& e) {
  using Clock = std::chrono::steady_clock;
  Impl& d = *impl_;
  d.fitScreen(e);
  auto last = Clock::now();
  // ms of game time not yet run: the first frame is due at once, not a frame's wait after
  // the window opens.
  double owed = kFrameMs;
  for (;;) {
    SDL_Event ev;
    if (e.paused()) {
      // Nothing moves while hidden: wait for the window to come back, without spinning.
      if (SDL_WaitEventTimeout(&ev, 250) && !d.handle(e, ev)) return;
      d.holdKiosk(e);
      last = Clock::now();
      owed = 0;
      continue;
    }
    while (SDL_PollEvent(&ev))
      if (!d.handle(e, ev)) return;
    d.holdKiosk(e);
    if (e.quitRequested()) return;
    d.fitScreen(e);

    auto now = Clock::now();
    owed += std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
    owed = std::min(owed, kMostCatchUpFrames * kFrameMs);
    // A frame due within a tenth of its length runs now: with vsync the loop wakes at
    // the display's beat, which wobbles around ours.
    // Frames caught up are run but not drawn: only the last of them is seen, and drawing
    // (and waiting for the display) each one would make the stall longer.
    const int due =
        std::min(kMostCatchUpFrames, static_cast<int>(std::floor(owed / kFrameMs + 0.1)));
    for (int i = 0; i < due; ++i) {
      e.step(i + 1 == due);
      owed -= kFrameMs;
    }
    owed = std::max(owed, -kFrameMs);
    if (due <= 0) SDL_Delay(static_cast<Uint32>(std::max(1.0, kFrameMs * 0.9 - owed)));
  }
}

void Desktop::runDriven(Engine& e, const std::function<bool()>& drive) {
  Impl& d = *impl_;
  d.fitScreen(e);
  for (;;) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (!d.handle(e, ev)) return;
    d.holdKiosk(e);
    if (e.quitRequested()) return;
    d.fitScreen(e);
    // The frame as it stands: drawn only when it differs from the one shown, or when the
    // window lost it (a resize, an expose).
    d.renderer->render(e.drawList());
    if (!drive()) return;
  }
}

}  // namespace engine
