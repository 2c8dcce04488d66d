// The program's entry in the browser: the page's arguments are the desktop's command line
// (automation, seed, language, clock, ...); the game runs on the web backend, a frame at
// each of the browser's animation frames, or only on "advance" in automation mode. It
// takes the desktop runner's steps (run_steps.hpp) where the browser allows them.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/backend/web/page_bridge.hpp"
#include "engine/backend/web/pictures.hpp"
#include "engine/backend/web/web_audio.hpp"
#include "engine/backend/web/web_platform.hpp"
#include "engine/backend/web/web_renderer.hpp"
#include "engine/backend/web/web_screen.hpp"
#include "engine/core/asset_files.hpp"
#include "engine/core/log.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "program/automation.hpp"
#include "program/command_line.hpp"
#include "program/run_steps.hpp"
#include "program/runner.hpp"

namespace program {

using namespace engine;

namespace {

// The page's assets lie here in its file system (the loader put them there).
constexpr const char* kAssetRoot = "/assets";
// After a stall (a tab in the background, a slow phone) the game catches up this many
// frames at most, as the desktop does.
constexpr int kMostCatchUpFrames = 3;

struct WebGame {
  std::unique_ptr<web::WebRenderer> renderer;
  web::WebAudio audio;
  std::unique_ptr<web::WebPlatform> platform;
  std::unique_ptr<Engine> engine;
  std::shared_ptr<void> game;
  std::unique_ptr<web::WebScreen> screen;
  std::ostringstream out;  // automation: what the next reply hands back
  std::unique_ptr<Automation> automation;
  std::string reply;
  double last = 0, owed = 0;
};

WebGame* running = nullptr;

void frame() {
  WebGame& g = *running;
  const double now = emscripten_get_now();
  // Held, the game waits for a scene's pictures with its time standing still; each frame
  // asks again.
  if (g.engine->held()) {
    g.last = now;
    g.owed = 0;
    g.engine->step(true);
    return;
  }
  if (g.engine->paused()) {
    g.last = now;
    g.owed = 0;
    return;
  }
  g.owed = std::min(g.owed + (now - g.last), kMostCatchUpFrames * kFrameMs);
  g.last = now;
  // Frames caught up are run but not drawn: only the last of them is seen.
  const int due =
      std::min(kMostCatchUpFrames, static_cast<int>(std::floor(g.owed / kFrameMs + 0.1)));
  for (int i = 0; i < due; ++i) {
    g.engine->step(i + 1 == due);
    g.owed -= kFrameMs;
  }
  g.owed = std::max(g.owed, -kFrameMs);
}

bool writePng(const Pixels& pixels, const std::string& path, std::string* why) {
  auto png = web::encodePng(pixels);
  if (png.empty()) {
    if (why) *why = "the picture is empty";
    return false;
  }
  tilly_page_outbox(path.c_str(), png.data(), static_cast<int>(png.size()));
  return true;
}

}  // namespace

int runMain(int argc, char** argv, const GameHooks& hooks) {
  const auto parsed = readCommandLine(argc, argv, "tilly");
  if (!parsed) return 2;
  const CommandLine& o = *parsed;

  std::vector<std::string> names = hooks.assetNames();
  const AssetFiles files = hooks.assets(kAssetRoot, names);
  // (what the page fetches after the first frame is not there yet)
  std::erase_if(names,
                [&](const std::string& n) { return tilly_page_coming(files.shipped(n).c_str()); });
  if (auto missing = files.missing(names); !missing.empty()) {
    for (const auto& m : missing) std::cerr << "tilly: " << files.shipped(m) << " is missing\n";
    return 1;
  }

  auto g = std::make_unique<WebGame>();
  std::string why;
  g->renderer = web::WebRenderer::forCanvas("#canvas", &why);
  if (!g->renderer) {
    std::cerr << "tilly: " << why << "\n";
    return 1;
  }
  web::WebPlatformOptions po;
  po.game = hooks.name;
  takePlatformChoices(o, po);
  g->platform = std::make_unique<web::WebPlatform>(po);
  const uint64_t seed = o.seed.value_or(
      static_cast<uint64_t>(emscripten_get_now() * 1000 + emscripten_random() * 1e6) %
      1'000'000'000);
  log::info("seed " + std::to_string(seed));
  g->engine = std::make_unique<Engine>(Backend{g->renderer.get(), &g->audio, g->platform.get()},
                                       EngineOptions{kAssetRoot, seed});
  g->engine->files() = files;
  g->engine->scenes().ready = [](const std::string& scene) {
    return tilly_page_scene_ready(scene.c_str()) != 0;
  };
  g->screen = std::make_unique<web::WebScreen>(*g->engine, *g->renderer);
  g->screen->resize(g->renderer->pixelWidth(), g->renderer->pixelHeight());
  if (o.automation) g->automation = std::make_unique<Automation>(*g->engine, g->out, writePng);
  g->game = hooks.startOn(*g->engine, o);
  running = g.release();
  if (!o.automation) {
    // The first frame shows at once, not a frame's length after the page has loaded.
    running->engine->step(true);
    running->last = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, 0);
  }
  return 0;
}

}  // namespace program

using program::running;

extern "C" {

// Whether the game is up (main returned 0).
EMSCRIPTEN_KEEPALIVE int tilly_started() { return running != nullptr; }

// Automation: answers one line; returns the events it caused and its reply, one a line.
EMSCRIPTEN_KEEPALIVE const char* tilly_automation_line(const char* line) {
  if (!running || !running->automation)
    return "{\"ok\":false,\"error\":\"not in automation mode\"}\n";
  // What happened since the last command (a key or a pointer from the page that opened an
  // address) goes out first, as its event lines, then what this command brought.
  running->automation->handle(line ? line : "");
  running->reply = running->out.str();
  running->out.str("");
  return running->reply.c_str();
}

// Whether an advance waits for a scene's pictures; carrying it on, with what it wrote.
EMSCRIPTEN_KEEPALIVE int tilly_automation_waiting() {
  return running && running->automation && running->automation->waiting();
}
EMSCRIPTEN_KEEPALIVE const char* tilly_automation_go_on() {
  if (!running || !running->automation) return "";
  running->automation->goOn();
  running->reply = running->out.str();
  running->out.str("");
  return running->reply.c_str();
}

// A pointer event from the page: phase 0 down, 1 move, 2 up, 3 cancel; device pixels.
EMSCRIPTEN_KEEPALIVE void tilly_pointer(int phase, int pointer, int mouse, float x, float y) {
  if (running) running->screen->pointer(phase, pointer, mouse != 0, x, y);
}

// A digit 0 to 9 typed on the keyboard (a grown-up answering the parents' gate).
EMSCRIPTEN_KEEPALIVE void tilly_digit(int digit) {
  if (running) running->engine->digitKey(digit);
}

// The canvas's drawing buffer was resized (device pixels).
EMSCRIPTEN_KEEPALIVE void tilly_resize(int width, int height) {
  if (running) running->screen->resize(width, height);
}

// The WebGL context came back after the browser took it away (a phone short of memory).
EMSCRIPTEN_KEEPALIVE void tilly_context_restored() {
  std::string why;
  if (running && !running->renderer->contextRestored(&why))
    engine::log::warn("renderer: " + why + "; nothing is drawn until the context is back");
}

// The page was hidden or shown again.
EMSCRIPTEN_KEEPALIVE void tilly_visible(int visible) {
  if (!running) return;
  if (!visible) running->screen->cancelTouch();
  // A browser may let a hidden page's pixels go: shown again, it is drawn again.
  if (visible) running->renderer->showFrameAgain();
  running->engine->setPaused(!visible);
}

}  // extern "C"
