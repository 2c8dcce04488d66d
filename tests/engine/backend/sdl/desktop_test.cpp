// The desktop loop on SDL's dummy video driver: mouse and touch screens feed the one touch
// without doubles, a lost window ends the touch, hiding pauses, closing quits at once.
#include "engine/backend/sdl/desktop.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

struct Touch {
  Phase phase;
  float x, y;
};

// Events are queued on SDL first and handled in one go by run(), while a touch handler writes down
// what reaches the display. Tests compare that record afterwards.
class DesktopLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its drivers when it is initialised, so these must be set before the desktop is
    // opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    desktop_ = Desktop::open(DesktopOptions{}, &why);
    ASSERT_TRUE(desktop_) << why;
    engine_ = std::make_unique<Engine>(desktop_->backend(), EngineOptions{"", 1});
    // Centred on the content and far larger than the screen, so a touch anywhere lands on it and
    // none is lost for want of a target.
    auto pad = engine_->display().newRect(nullptr, 240, 160, 2000, 2000);
    pad->setTouchHandler([this](DisplayObject&, const TouchEvent& e) {
      touches_.push_back({e.phase, e.x, e.y});
      return true;
    });
  }
  void TearDown() override {
    // The engine uses the desktop's backend and so has to go first.
    engine_.reset();
    desktop_.reset();
  }
  // SDL copies the event into its queue, so pushing a local one is fine.
  static void push(SDL_Event e) { SDL_PushEvent(&e); }
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union and motion and button events are laid out differently, so the fields
    // must be set through the member that fits the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1, where the mouse uses
  // pixels.
  static SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1,
                          SDL_TouchID touch = 5) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  // The quit goes in behind everything a test has pushed, so run() handles all of that before it
  // returns.
  void runUntilQuit() {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    desktop_->run(*engine_);
  }
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Engine> engine_;
  std::vector<Touch> touches_;
};

TEST_F(DesktopLoop, MouseAndFingerFeedOneTouchInContentUnits) {
  // 960 x 640 pixels show the 480 x 320 content at scale 2.
  push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  push(mouse(SDL_MOUSEMOTION, 120, 220));
  // The mouse already holds the touch, so this finger must add nothing, not even a move.
  push(finger(SDL_FINGERDOWN, 0.5f, 0.5f));  // a second pointer while the mouse is down
  push(mouse(SDL_MOUSEMOTION, 300, 300, SDL_TOUCH_MOUSEID));  // SDL's copy of a finger
  push(mouse(SDL_MOUSEBUTTONUP, 140, 240));
  // The mouse is up again, so this finger starts a new touch: 0.25 * 480 = 120 and 0.5 * 320 =
  // 160.
  push(finger(SDL_FINGERDOWN, 0.25f, 0.5f));
  push(finger(SDL_FINGERDOWN, 0.9f, 0.9f, 2));  // a second finger does not count
  push(finger(SDL_FINGERMOTION, 0.9f, 0.1f, 2));
  push(finger(SDL_FINGERMOTION, 0.5f, 0.25f));
  push(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  push(finger(SDL_FINGERUP, 0.5f, 0.25f));
  push(finger(SDL_FINGERDOWN, 0.1f, 0.1f, 9, SDL_MOUSE_TOUCHID));  // SDL's copy of the mouse
  runUntilQuit();
  // Twelve events go in and six come out: three from the mouse and three from the first finger.
  ASSERT_EQ(touches_.size(), 6u);
  const Touch want[] = {{Phase::Began, 50, 100},  {Phase::Moved, 60, 110}, {Phase::Ended, 70, 120},
                        {Phase::Began, 120, 160}, {Phase::Moved, 240, 80}, {Phase::Ended, 240, 80}};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(touches_[i].phase, want[i].phase);
    EXPECT_NEAR(touches_[i].x, want[i].x, 0.01);
    EXPECT_NEAR(touches_[i].y, want[i].y, 0.01);
  }
}

TEST_F(DesktopLoop, ALostWindowEndsTheTouchAndAHiddenOnePauses) {
  push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  push(window(SDL_WINDOWEVENT_FOCUS_LOST));
  push(mouse(SDL_MOUSEBUTTONUP, 100, 200));  // came to us anyway: already ended
  push(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  push(window(SDL_WINDOWEVENT_MINIMIZED));
  runUntilQuit();
  // Began and Cancelled, twice over. The late button release adds no Ended, and minimising cancels
  // the finger's touch just as losing focus did the mouse's.
  ASSERT_EQ(touches_.size(), 4u);
  EXPECT_EQ(touches_[1].phase, Phase::Cancelled);
  // A window event has no position, so the cancellation carries the last one known: 100 pixels at
  // scale 2 is 50.
  EXPECT_NEAR(touches_[1].x, 50, 0.01);
  EXPECT_EQ(touches_[3].phase, Phase::Cancelled);
  EXPECT_TRUE(engine_->paused());
}

TEST_F(DesktopLoop, ClosingTheWindowQuitsAtOnce) {
  push(window(SDL_WINDOWEVENT_CLOSE));
  // Queued behind the close, so it must never reach the game.
  push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  desktop_->run(*engine_);
  EXPECT_TRUE(touches_.empty());
  // SDL's queue belongs to the whole process; what was left unread is thrown away so that it can't
  // turn up in another test.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
}  // namespace engine
