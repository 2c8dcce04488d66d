// Kiosk mode: a full-screen window that the keys and the window manager's close request do
// not end; only a grown-up, through the parents' gate, does. Once in the real window loop
// with the real game (SDL's dummy video driver, events pushed as a desktop sends them), and
// once as the program under Xvfb with a window manager, keys sent with xdotool.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/core/game_time.hpp"
#include "engine/backend/sdl/desktop.hpp"
#include "game/parentgate/parentgate.hpp"
#include "game/scenes.hpp"
#include "game/shell/asset_manifest.hpp"
#include "tests/e2e/desktop_support.hpp"
#include "engine/scene/scene_manager.hpp"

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
  aliasShippedFiles(e->files);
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
      click(e->stage.toDevice({240, 160}));
    }
    if (scenes.current() != "slidemenu" || scenes.changing()) return;
    if (step == 0) {
      game->rated = 1;  // no rate prompt in the way
      SDL_Event keys[] = {key(SDLK_F11), key(SDLK_RETURN, KMOD_ALT), key(SDLK_F4, KMOD_ALT)};
      for (auto& k : keys) SDL_PushEvent(&k);
      ++step;
    } else if (step == 1) {
      EXPECT_FALSE(parentGateOpen(*game)) << "F11, Alt+Enter and a bare Alt+F4 key ask nothing";
      SDL_Event esc = key(SDLK_ESCAPE);
      SDL_PushEvent(&esc);
      ++step;
    } else if (step == 2 && parentGateOpen(*game)) {
      ++closes;
      auto close = findIn(e->stage.root(), [](const engine::DisplayObject& o) {
        auto it = o.fields.find("name");
        return it != o.fields.end() &&
               it->second == engine::FieldValue(std::string("parentgateclose"));
      });
      ASSERT_NE(close, nullptr);
      click(e->stage.toDevice({close->x, close->y}));
      ++step;
    } else if (step == 3 && !parentGateOpen(*game)) {
      SDL_Event close = windowClose();
      SDL_PushEvent(&close);
      ++step;
    } else if (step == 4 && parentGateOpen(*game)) {
      ++closes;
      auto gate = findIn(e->stage.root(), [](const engine::DisplayObject& o) {
        auto it = o.fields.find("name");
        return it != o.fields.end() && it->second == engine::FieldValue(std::string("parentgate"));
      });
      ASSERT_NE(gate, nullptr);
      const int answer = gate->getInt("answer");
      for (int digit : {answer / 10, answer % 10}) {
        auto k = findIn(*gate, [digit](const engine::DisplayObject& o) {
          return o.fields.count("digit") && o.getInt("digit") == digit;
        });
        ASSERT_NE(k, nullptr);
        click(e->stage.toDevice({k->x, k->y}));
      }
      endedByItself = true;
      ++step;
    }
  });
  desktop->run(*e);
  script.cancel();
  EXPECT_EQ(step, 5);
  EXPECT_EQ(closes, 2);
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
  for (const char* tool : {"xvfb-run", "openbox", "xdotool", "xwininfo"})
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

}  // namespace
}  // namespace tilly::testing
