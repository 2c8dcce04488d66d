// Kiosk mode: a full-screen window that the keys and the window manager's close request do
// not end; only a grown-up, through the parents' gate, does. Once in the real window loop
// with the real game (SDL's dummy video driver, events pushed as a desktop sends them), and
// once as the program under Xvfb with a window manager, keys sent with xdotool.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/backend/sdl/desktop.hpp"
#include "engine/core/game_time.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/parentgate/parentgate.hpp"
#include "game/scenes.hpp"
#include "game/shared/asset_manifest.hpp"
#include "tests/e2e/desktop_support.hpp"

namespace tilly::testing {
namespace {

SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event windowClose() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  return e;
}

void click(engine::Point device) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(device.x);
    e.button.y = static_cast<int>(device.y);
    SDL_PushEvent(&e);
  }
}

engine::ObjectRef findIn(engine::DisplayObject& o,
                         const std::function<bool(const engine::DisplayObject&)>& pred) {
  if (pred(o)) return o.shared_from_this();
  if (o.kind() == engine::Kind::Group)
    for (const auto& c : static_cast<engine::Group&>(o).children())
      if (auto found = findIn(*c, pred)) return found;
  return nullptr;
}

TEST(Kiosk, KeysAndTheCloseRequestAskTheGateWhichEndsTheRun) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::DesktopOptions options;
  options.kiosk = options.fullscreen = true;
  std::string why;
  auto desktop = engine::Desktop::open(options, &why);
  ASSERT_TRUE(desktop) << why;
  auto e = std::make_unique<engine::Engine>(desktop->backend(),
                                            engine::EngineOptions{TILLY_ASSET_DIR, 2});
  aliasShippedFiles(e->files());
  auto game = std::make_unique<Game>(*e);
  startGame(*game);

  // What happens, frame by frame: the keys and a close request in the menu, the gate's
  // close button, another close request, then the right answer.
  int step = 0, closes = 0;
  bool endedByItself = false, skipped = false;
  auto script = e->onEnterFrame([&] {
    auto& scenes = game->scenes();
    if (e->frameNumber() > 60 * 60) {  // a minute of game time: it did not end
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      return;
    }
    // A tap skips the logo once it answers (a second after it has come in), as a child's would.
    if (scenes.current() == "logoscreen" && !scenes.changing() && engine::before(2500, e->now()) &&
        !skipped) {
      skipped = true;
      click(e->stage().toDevice({240, 160}));
    }
    if (scenes.current() != "slidemenu" || scenes.changing()) return;
    if (step == 0) {
      game->rated = 1;  // no rate prompt in the way
      SDL_Event keys[] = {key(SDLK_F11), key(SDLK_RETURN, KMOD_ALT), key(SDLK_F4)};
      for (auto& k : keys) SDL_PushEvent(&k);
      ++step;
    } else if (step == 1) {
      EXPECT_FALSE(parentGateOpen(*game)) << "F11, Alt+Enter and a bare F4 ask nothing";
      SDL_Event esc = key(SDLK_ESCAPE);
      SDL_PushEvent(&esc);
      ++step;
    } else if ((step == 2 || step == 4) && parentGateOpen(*game)) {
      ++closes;
      auto close = findIn(e->stage().root(), [](const engine::DisplayObject& o) {
        auto it = o.fields.find("name");
        return it != o.fields.end() &&
               it->second == engine::FieldValue(std::string("parentgateclose"));
      });
      ASSERT_NE(close, nullptr);
      click(e->stage().toDevice({close->x, close->y}));
      ++step;
    } else if (step == 3 && !parentGateOpen(*game)) {
      // Alt+F4 as the window gets it while its keyboard grab keeps it from the window manager.
      SDL_Event altF4 = key(SDLK_F4, KMOD_ALT);
      SDL_PushEvent(&altF4);
      ++step;
    } else if (step == 5 && !parentGateOpen(*game)) {
      SDL_Event close = windowClose();
      SDL_PushEvent(&close);
      ++step;
    } else if (step == 6 && parentGateOpen(*game)) {
      ++closes;
      auto gate = findIn(e->stage().root(), [](const engine::DisplayObject& o) {
        auto it = o.fields.find("name");
        return it != o.fields.end() && it->second == engine::FieldValue(std::string("parentgate"));
      });
      ASSERT_NE(gate, nullptr);
      // The answer: its first digit tapped on its key, its second typed on the keyboard.
      const int answer = gate->getInt("answer");
      auto k = findIn(*gate, [digit = answer / 10](const engine::DisplayObject& o) {
        return o.fields.count("digit") && o.getInt("digit") == digit;
      });
      ASSERT_NE(k, nullptr);
      click(e->stage().toDevice({k->x, k->y}));
      SDL_Event typed{};
      typed.type = SDL_TEXTINPUT;
      typed.text.text[0] = static_cast<char>('0' + answer % 10);
      SDL_PushEvent(&typed);
      endedByItself = true;
      ++step;
    }
  });
  desktop->run(*e);
  script.cancel();
  EXPECT_EQ(step, 7);
  EXPECT_EQ(closes, 3);
  EXPECT_TRUE(endedByItself && e->quitRequested())
      << "the loop ended on its own after the gate was passed";
  EXPECT_TRUE(SDL_GetWindowFlags(desktop->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  game.reset();
  e.reset();
  desktop.reset();
}

// The program in a real X server with a window manager: in kiosk mode F11, Escape and
// Alt+F4 leave it running and full screen; without the gate (--no-parent-gate) Alt+F4 ends
// it at once, as it does without --kiosk.
TEST(Kiosk, UnderXvfbTheKeysAndAltF4DoNotEndIt) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo"})
    if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const std::string script = R"(
    unset SDL_VIDEODRIVER
    # In a sanitizer build: a real X display brings X's and D-Bus's libraries, which keep
    # allocations for the life of the process (LeakSanitizer would end the run with 1).
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    openbox >/dev/null 2>&1 &
    sleep 1
    run() {
      SDL_AUDIODRIVER=dummy "$1" --verbose --seed 2 "${@:2}" >"$dir/log" 2>&1 & pid=$!
      # Up to 30 s: a sanitizer build on a loaded machine is slow to show its window.
      for i in $(seq 150); do xwininfo -name Tilly >/dev/null 2>&1 && break; sleep 0.2; done
      sleep 2
    }
    dir=$(mktemp -d)
    run "$0" --kiosk
    xwininfo -name Tilly | awk '/Width:/{w=$2} /Height:/{h=$2} END{print "window " w "x" h}'
    for k in F11 Escape alt+F4 alt+F4; do xdotool key $k; sleep 0.7; done
    kill -0 $pid 2>/dev/null && echo "kiosk: still running"
    xwininfo -name Tilly | awk '/Width:/{w=$2} /Height:/{h=$2} END{print "window " w "x" h}'
    grep -c "close asked in kiosk mode" "$dir/log" | sed "s/^/asked /"
    kill $pid; wait $pid
    run "$0" --kiosk --no-parent-gate
    xdotool key alt+F4
    for i in $(seq 25); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
    kill -0 $pid 2>/dev/null && { echo "no gate: still running"; kill $pid; }
    wait $pid; echo "no gate: ended with $?"
    rm -rf "$dir"
  )";
  auto ran = runUnderXvfb("1024x768x24", {"bash", "-c", script, TILLY_BINARY});
  EXPECT_NE(ran.out.find("window 1024x768\nkiosk: still running\nwindow 1024x768\n"),
            std::string::npos)
      << ran.out;
  // Escape and the window manager's two close requests (Alt+F4) each reached the game.
  EXPECT_NE(ran.out.find("asked 3"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("no gate: ended with 0"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.out.find("no gate: still running"), std::string::npos) << ran.out;
}

// Every way out that openbox offers, as a toddler at the keyboard or a parent with the
// desktop's tools would try it: show the desktop (Super+D), another desktop (Ctrl+Alt+Right,
// or asked from outside), the window menu (Alt+Space), iconify and full screen taken away
// from outside. After each the kiosk is on the screen, whole and in front.
TEST(Kiosk, UnderOpenboxNoEscapeLeavesTheScreen) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool", "xwininfo", "xprop", "wmctrl"})
    if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
  const std::string script = R"sh(
    unset SDL_VIDEODRIVER
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    openbox >/dev/null 2>&1 &
    sleep 1
    dir=$(mktemp -d)
    SDL_AUDIODRIVER=dummy "$0" --verbose --seed 2 --kiosk >"$dir/log" 2>&1 & pid=$!
    for i in $(seq 150); do xwininfo -name Tilly >/dev/null 2>&1 && break; sleep 0.2; done
    sleep 2
    wid=$(xwininfo -name Tilly | awk '/Window id:/{print $4}')
    look() {
      sleep 1.5
      state=$(xwininfo -id "$wid" | awk '/Map State:/{m=$3} /Width:/{w=$2} /Height:/{h=$2} END{print m " " w "x" h}')
      full=$(xprop -id "$wid" _NET_WM_STATE | grep -c FULLSCREEN)
      echo "after $1: $state full=$full"
    }
    look start
    for k in super+d ctrl+alt+Right alt+space; do xdotool key $k; look "$k"; done
    xdotool windowminimize "$wid"; look iconify
    wmctrl -s 1; look "another desktop"
    wmctrl -s 0
    wmctrl -i -r "$wid" -b remove,fullscreen; look "full screen removed"
    kill -0 $pid 2>/dev/null && echo "kiosk: still running"
    grep -c "kiosk takes the screen back" "$dir/log" | sed "s/^/taken back /"
    kill $pid; wait $pid
    rm -rf "$dir"
  )sh";
  auto ran = runUnderXvfb("1024x768x24", {"bash", "-c", script, TILLY_BINARY});
  for (const char* escape : {"start", "super+d", "ctrl+alt+Right", "alt+space", "iconify",
                             "another desktop", "full screen removed"}) {
    const std::string line = std::string("after ") + escape + ": IsViewable 1024x768 full=1";
    EXPECT_NE(ran.out.find(line), std::string::npos) << line << "\n" << ran.out;
  }
  EXPECT_NE(ran.out.find("kiosk: still running"), std::string::npos) << ran.out;
}

}  // namespace
}  // namespace tilly::testing
