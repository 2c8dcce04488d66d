// The real window in an X server (Xvfb), with no window manager and with openbox, driven
// through the automation protocol: in each scene of a journey (the logo, the menu, the
// parents' area, a puzzle, its reward, the colouring book) the window is resized to
// portrait, 4:3, 21:9 and back, and each time what the X server shows of it matches the
// headless render of the same scene started at that size, with no edge of it a plain
// strip of the stage's background. One headless game a size runs beside the window,
// given the same commands, so all of them are at the same moment of the same game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "engine/backend/sdl/surfaces.hpp"
#include "tests/e2e/desktop_support.hpp"
#include "tests/e2e/tilly_process.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"
#include "tests/support/protocol.hpp"

namespace tilly::testing {
namespace {

using engine::json::Value;
using Clock = std::chrono::steady_clock;

struct Size {
  int width, height;
};
// 1:2, 4:3, 21:9 and back: portrait straight before 4:3 and back is the order that once
// left the menu's corner buttons a pixel off.
const Size kSizes[] = {{600, 1200}, {1024, 768}, {2520, 1080}, {960, 640}};

std::string sizeName(const Size& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

// The window and one headless game a size, all given the same commands; touches go to
// where each has the thing touched (what is pinned to the screen's edges lies elsewhere
// on each).
struct Journey {
  std::unique_ptr<TillyProcess> window;
  std::vector<std::unique_ptr<TillyProcess>> fresh;  // as kSizes
  std::string scene;
  int cheers = 0;

  // The window's settings and kept pages, of its own: none left by earlier runs (the
  // headless games beside it keep theirs in memory, so a page painted in the user's own
  // data folder would make the window's colouring book differ from theirs).
  std::string config;

  Journey() {
    char pattern[] = "/tmp/tilly-window-config-XXXXXX";
    config = mkdtemp(pattern) ? pattern : "";
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // A real display brings X's libraries, which keep allocations for the life of the
    // process: no leak check for the window's game in a sanitizer build.
    asan += (asan.empty() ? "" : ":") + std::string("detect_leaks=0");
    window = std::make_unique<TillyProcess>(
        // The headless game's system name: the size slider's look follows it.
        std::vector<std::string>{"--automation", "--window", "--seed", "4", "--quiet", "--clock",
                                 "12:00", "--os-version", "Debian GNU/Linux 12"},
        std::vector<std::string>{"SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software",
                                 "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=" + asan,
                                 "XDG_CONFIG_HOME=" + config, "XDG_DATA_HOME=" + config});
    for (const auto& s : kSizes)
      fresh.push_back(std::make_unique<TillyProcess>(
          std::vector<std::string>{"--headless", "--automation", "--seed", "4", "--quiet",
                                   "--clock", "12:00", "--screen", sizeName(s)}));
  }
  ~Journey() {
    window.reset();
    std::error_code ec;
    if (!config.empty()) std::filesystem::remove_all(config, ec);
  }
  Journey(const Journey&) = delete;
  Journey& operator=(const Journey&) = delete;
  std::vector<TillyProcess*> games() {
    std::vector<TillyProcess*> g{window.get()};
    for (auto& f : fresh) g.push_back(f.get());
    return g;
  }
  // To every game; the window's reply.
  Value send(const std::string& command) {
    Value reply;
    for (TillyProcess* g : games()) {
      auto a = g->command(command);
      EXPECT_TRUE(a.complete) << command;
      if (g != window.get()) continue;
      reply = a.reply;
      for (const auto& ev : a.events) {
        if (text(ev, "ev") == "scene") scene = text(ev, "name");
        if (text(ev, "ev") == "sound" && text(ev, "file").rfind("kids0", 0) == 0) ++cheers;
      }
    }
    return reply;
  }
  void advance(double ms) { send(R"({"cmd":"advance","ms":)" + std::to_string(ms) + "}"); }
  static void touch(TillyProcess& g, const char* phase, engine::Point p) {
    g.command(std::string(R"({"cmd":"touch","phase":")") + phase + R"(","x":)" +
              std::to_string(p.x) + R"(,"y":)" + std::to_string(p.y) + "}");
  }
  bool waitFor(const std::string& name, double limitMs) {
    for (double waited = 0; scene != name && waited < limitMs; waited += 250) advance(250);
    return scene == name;
  }
  static Value tree(TillyProcess& g) { return *g.command(R"({"cmd":"tree"})").reply.get("root"); }
  static std::optional<engine::Point> touchable(TillyProcess& g, const std::string& image) {
    const Value root = tree(g);
    std::vector<const Value*> found;
    all(
        root,
        [&](const Value& n) {
          return text(n, "image") == image && flag(n, "touch") && number(n, "alpha") == 1;
        },
        found);
    if (found.empty()) return std::nullopt;
    return centre(*found.back());
  }
  // Taps `image` in every game once all of them show it ready for touches.
  bool tap(const std::string& image) {
    for (int waited = 0; waited < 6000; waited += 250) {
      std::vector<engine::Point> at;
      for (TillyProcess* g : games())
        if (auto p = touchable(*g, image)) at.push_back(*p);
      if (at.size() == games().size()) {
        for (size_t i = 0; i < at.size(); ++i) {
          touch(*games()[i], "began", at[i]);
          touch(*games()[i], "ended", at[i]);
        }
        return true;
      }
      advance(250);
    }
    return false;
  }
  // Every tile dropped into its field, in every game.
  void solve() {
    const bool turning = flag(window->command(R"({"cmd":"state"})").reply, "rotvalue");
    const int variant = scene.back() - '0';
    for (int attempt = 0; attempt < 60 && cheers == 0; ++attempt) {
      std::vector<const Value*> loose;
      const Value root = tree(*window);
      all(
          root, [](const Value& n) { return n.get("fields")->get("fieldpos") && flag(n, "touch"); },
          loose);
      if (loose.empty()) {
        advance(700);
        continue;
      }
      const int num = int(number(*loose.back()->get("fields"), "num"));
      const int turns = (5 - int(number(*loose.back()->get("fields"), "direction"))) % 4;
      // Where that tile is in each game.
      std::vector<engine::Point> at;
      for (TillyProcess* g : games()) {
        std::vector<const Value*> same;
        const Value r = tree(*g);
        all(
            r,
            [&](const Value& n) {
              const Value* f = n.get("fields");
              return f->get("fieldpos") && f->get("num") && int(number(*f, "num")) == num;
            },
            same);
        ASSERT_EQ(same.size(), 1u);
        at.push_back(centre(*same.front()));
      }
      auto each = [&](const char* phase, auto where) {
        for (size_t i = 0; i < at.size(); ++i) touch(*games()[i], phase, where(at[i]));
      };
      auto same = [](engine::Point p) { return p; };
      if (turning && turns > 0) {
        advance(450);
        each("began", same);
        each("ended", same);
        for (int i = 0; i < turns; ++i) {
          advance(100);
          each("began", same);
          each("ended", same);
        }
        advance(500);
      }
      const engine::Point to = designField(variant, num);
      advance(450);
      each("began", same);
      for (int i = 1; i <= 4; ++i) {
        advance(1000.0 / 60);
        each("moved", [&](engine::Point p) {
          return engine::Point{p.x + (to.x - p.x) * i / 4, p.y + (to.y - p.y) * i / 4};
        });
      }
      each("ended", [&](engine::Point) { return to; });
    }
  }
};

// The game's window, looked up afresh: up to 30 s for it to show (a sanitizer build on a
// loaded machine is slow).
std::string windowId() {
  const auto until = Clock::now() + std::chrono::seconds(30);
  do {
    const std::string id =
        firstLine(runProgram({"xdotool", "search", "--onlyvisible", "--name", "^Tilly$"}).out);
    if (!id.empty() && runProgram({"xwininfo", "-id", id}).status == 0) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (Clock::now() < until);
  return "";
}

// The window resized as a person would (through the window manager when there is one),
// then waited for until the game has laid out its screen at that size (up to 30 s).
bool resize(TillyProcess& window, const std::string& id, const Size& s, const std::string& tmp) {
  runProgram({"xdotool", "windowmove", id, "10", "40"});
  runProgram({"xdotool", "windowsize", id, std::to_string(s.width), std::to_string(s.height)});
  const auto until = Clock::now() + std::chrono::seconds(30);
  do {
    const Value r = window.command(R"({"cmd":"screenshot","file":")" + tmp + R"("})").reply;
    if (number(r, "width") == s.width && number(r, "height") == s.height) {
      window.command(R"({"cmd":"state"})");  // a turn of the window's loop: drawn at it
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (Clock::now() < until);
  return false;
}

// A plain strip: an outermost row or column that is the stage's background from one end
// to the other (letterbox, not the scene's own art).
std::string plainEdges(const engine::Pixels& p, const Value& background) {
  const auto& bg = *std::get<std::shared_ptr<engine::json::Array>>(background.v);
  const int r = int(std::get<double>(bg[0].v)), g = int(std::get<double>(bg[1].v)),
            b = int(std::get<double>(bg[2].v));
  auto plain = [&](int x, int y) {
    const uint8_t* px = &p.rgba[(size_t(y) * p.width + x) * 4];
    return std::abs(px[0] - r) <= 2 && std::abs(px[1] - g) <= 2 && std::abs(px[2] - b) <= 2;
  };
  auto row = [&](int y) {
    for (int x = 0; x < p.width; ++x)
      if (!plain(x, y)) return false;
    return true;
  };
  auto column = [&](int x) {
    for (int y = 0; y < p.height; ++y)
      if (!plain(x, y)) return false;
    return true;
  };
  std::string edges;
  if (row(0)) edges += " top";
  if (row(p.height - 1)) edges += " bottom";
  if (column(0)) edges += " left";
  if (column(p.width - 1)) edges += " right";
  return edges;
}

// Every channel of every pixel within a few levels, but for a few pixels on antialiased
// edges. The window draws with SDL's software renderer, as the headless game does: under
// Xvfb the OpenGL one (Mesa's llvmpipe) puts edges a pixel or two elsewhere at scales
// that are not whole numbers, which would hide a picture a pixel or two out of place.
void expectAlike(const std::string& windowPng, const std::string& freshPng) {
  auto a = engine::readPicture(windowPng), b = engine::readPicture(freshPng);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->width, b->width);
  ASSERT_EQ(a->height, b->height);
  constexpr int kTolerance = 8;
  size_t off = 0;
  int worst = 0;
  for (size_t i = 0; i < a->rgba.size(); ++i) {
    if (i % 4 == 3) continue;  // what the X server shows has no alpha
    const int d = std::abs(int(a->rgba[i]) - int(b->rgba[i]));
    worst = std::max(worst, d);
    off += d > kTolerance;
  }
  const size_t pixels = a->rgba.size() / 4;
  EXPECT_LE(off, pixels / 1000) << off << " channel values of " << pixels
                                << " pixels differ by more than " << kTolerance
                                << " (the largest by " << worst << ")";
}

// Each size in turn, ending where it began (960 x 640): the window against the game that
// started at that size. A scene whose own art is a plain page to every edge (the colouring
// book's white canvas) cannot be told from a letterbox by its edges: there the comparison
// with the fresh start alone says the page covers the window.
void compareSizes(Journey& j, const std::string& where, const std::string& dir,
                  bool plainPage = false) {
  const std::string id = windowId();
  ASSERT_FALSE(id.empty()) << "no game window";
  for (size_t i = 0; i < std::size(kSizes); ++i) {
    const Size s = kSizes[i];
    SCOPED_TRACE(where + " at " + sizeName(s));
    ASSERT_TRUE(resize(*j.window, id, s, dir + "/probe.png")) << "the window never took the size";
    const std::string shown = dir + "/" + where + "-" + sizeName(s) + "-window.png";
    const std::string made = dir + "/" + where + "-" + sizeName(s) + "-fresh.png";
    ASSERT_EQ(runProgram({"import", "-window", id, "png:" + shown}).status, 0);
    ASSERT_TRUE(j.fresh[i]->command(R"({"cmd":"screenshot","file":")" + made + R"("})").complete);
    expectAlike(shown, made);
    auto picture = engine::readPicture(shown);
    ASSERT_TRUE(picture);
    const Value state = j.window->command(R"({"cmd":"state"})").reply;
    if (!plainPage) {
      EXPECT_EQ(plainEdges(*picture, *state.get("background")), "") << "plain strips";
    }
    if (::testing::Test::HasFailure()) {
      std::error_code ec;
      for (const auto& f : {shown, made})
        std::filesystem::copy_file(f, "/tmp/" + std::filesystem::path(f).filename().string(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
  }
}

// A journey of its own from a fresh game's menu: `steps` from there (false where one of
// them failed), then each size compared in the scene they lead to, `where`.
::testing::AssertionResult fromTheMenu(const std::string& where,
                                       const std::function<bool(Journey&)>& steps,
                                       bool plainPage = false) {
  Journey j;
  if (!j.waitFor("slidemenu", 20000)) return ::testing::AssertionFailure() << "no menu";
  j.advance(2000);
  if (!steps(j)) return ::testing::AssertionFailure() << "no way from the menu to " << where;
  compareSizes(j, where, j.window->dir(), plainPage);
  j.send(R"({"cmd":"quit"})");
  for (TillyProcess* g : j.games()) EXPECT_EQ(g->wait(), 0);
  return ::testing::AssertionSuccess();
}

class WindowResize : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowResize, EachSceneResizedMatchesAFreshStartAtThatSize) {
  for (const char* p : {"Xvfb", "xdotool", "xwininfo", "xprop", "import", "openbox"})
    if (!onPath(p)) GTEST_SKIP() << p << " is not installed";
  if (const char* other = std::getenv("TILLY_E2E_PROGRAM"); other && *other)
    GTEST_SKIP() << "the desktop's own window";
  {
    const std::string wm = GetParam();
    XServer x("2600x1400x24");
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", x.display().c_str(), 1);
    pid_t manager = -1;
    if (wm == "openbox") {
      std::string name = "openbox";
      std::vector<char*> a{name.data(), nullptr};
      posix_spawn_file_actions_t quiet;
      posix_spawn_file_actions_init(&quiet);
      posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
      const int spawned = posix_spawnp(&manager, "openbox", &quiet, nullptr, a.data(), environ);
      posix_spawn_file_actions_destroy(&quiet);
      ASSERT_EQ(spawned, 0);
      // Up to 30 s for it to take over the screen.
      const auto until = Clock::now() + std::chrono::seconds(30);
      while (runProgram({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).out.find("window id") ==
                 std::string::npos &&
             Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    {
      Journey j;
      for (TillyProcess* g : j.games()) ASSERT_TRUE(g->started());
      const std::string dir = j.window->dir();

      j.advance(1500);
      compareSizes(j, "logo", dir);
      ASSERT_TRUE(j.waitFor("slidemenu", 20000));
      j.advance(2000);
      compareSizes(j, "menu", dir);

      ASSERT_TRUE(j.tap("levelbutton1.png"));
      for (int i = 0; i < 16 && j.scene.rfind("puzzle_", 0) != 0; ++i) j.advance(250);
      ASSERT_EQ(j.scene.rfind("puzzle_", 0), 0u) << j.scene;
      j.advance(kLanded + 100);
      compareSizes(j, "puzzle", dir);
      j.solve();
      ASSERT_GT(j.cheers, 0) << "the puzzle is solved";
      j.advance(1500);  // stars at their fullest
      compareSizes(j, "reward", dir);
      j.send(R"({"cmd":"quit"})");
      for (TillyProcess* g : j.games()) EXPECT_EQ(g->wait(), 0);
    }
    // The parents' area, from a menu of its own: the button, then the promotion card
    // closed at its corner.
    ASSERT_TRUE(fromTheMenu("parents", [](Journey& j) {
      if (!j.tap("clownbutton.png")) return false;
      j.advance(500);
      for (TillyProcess* g : j.games())
        for (const char* phase : {"began", "ended"}) Journey::touch(*g, phase, {450, 30});
      j.advance(1500);
      return true;
    }));
    // The colouring book, a motif's page with its bar and size slider.
    ASSERT_TRUE(fromTheMenu(
        "colouring book",
        [](Journey& j) {
          if (!j.tap("coloringbook/images/coloringbook.png")) return false;
          j.advance(3000);  // the book's menu takes a choice once its character has risen
          if (!j.tap("coloringbook/images/motiveBtn3.png")) return false;
          j.advance(2000);
          return true;
        },
        /*plainPage=*/true));
    if (manager > 0) {
      kill(manager, SIGTERM);
      waitpid(manager, nullptr, 0);
    }
    unsetenv("DISPLAY");
  }
}

// With no window manager (the game sizes its own window) and with one.
INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowResize, ::testing::Values("none", "openbox"));

}  // namespace
}  // namespace tilly::testing
