// Round trips through the real program over the automation protocol: menu, puzzle (solved),
// reward, menu, then colouring book and back to the menu, again and again. Every trip must
// come home with the engine's checks clean; over many trips (scripts/soak asks for 10,000
// with TILLY_ROUND_TRIPS) the resident memory, sampled every 500 trips, may grow by less
// than 2 % after the first 500.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/e2e/tilly_process.hpp"
#include "tests/game/puzzle/puzzle_fixture.hpp"
#include "tests/support/protocol.hpp"

namespace tilly::testing {
namespace {

using engine::json::Value;

constexpr double kFrame = 1000.0 / 60;

long residentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The game as a parent's script drives it: every event read, every alert answered "OK".
class Player : public JourneySteps<Player> {
 public:
  Player() : tilly(arguments()) {}
  // TILLY_ROUND_TRIP_SCREEN (WxH device pixels) runs the trips on another screen.
  static std::vector<std::string> arguments() {
    std::vector<std::string> a = {"--headless", "--automation", "--seed", "4", "--quiet"};
    if (const char* screen = std::getenv("TILLY_ROUND_TRIP_SCREEN"))
      a.insert(a.end(), {"--screen", screen});
    return a;
  }

  Value send(const std::string& command) {
    auto answer = tilly.command(command);
    if (!answer.complete) throw std::runtime_error("no reply to " + command);
    for (const auto& ev : answer.events) {
      const std::string kind = text(ev, "ev");
      if (kind == "scene")
        scene = text(ev, "name");
      else if (kind == "alert")
        alertOpen = true;
      else if (kind == "sound" && text(ev, "file").rfind("kids0", 0) == 0)
        ++cheers;
    }
    if (alertOpen) {
      alertOpen = false;
      tilly.command(R"({"cmd":"alert","button":1})");
    }
    return answer.reply;
  }
  Value state() { return send(R"({"cmd":"state"})"); }

  TillyProcess tilly;
  std::string scene;
  bool alertOpen = false;
  int cheers = 0;
};

double field(const Value& n, const char* key) { return number(*n.get("fields"), key); }

// Taps the picture in the middle of the menu until a puzzle opens.
std::string openPuzzle(Player& p) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    p.tap({240, 160});
    for (int i = 0; i < 12 && p.scene.rfind("puzzle_", 0) != 0; ++i) p.advance(250);
    if (p.scene.rfind("puzzle_", 0) == 0) return p.scene;
    p.advance(500);
  }
  return "";
}

// Turns every tile upright and drops it into its field, the top one first.
bool solve(Player& p, int variant) {
  p.advance(kLanded + 100);
  const bool turning = flag(p.state(), "rotvalue");
  const int before = p.cheers;
  for (int attempt = 0; attempt < 60 && p.cheers == before; ++attempt) {
    const Value root = p.tree();
    std::vector<const Value*> loose;
    all(
        root, [](const Value& n) { return n.get("fields")->get("fieldpos") && flag(n, "touch"); },
        loose);
    if (loose.empty()) {
      p.advance(700);  // the cheer comes 600 ms after the last drop
      continue;
    }
    const Value& piece = *loose.back();
    const engine::Point at = centre(piece);
    if (turning) {
      const int turns = (5 - int(field(piece, "direction"))) % 4;
      if (turns > 0) {
        p.advance(450);
        p.tap(at);
        for (int i = 0; i < turns; ++i) {
          p.advance(100);
          p.tap(at);
        }
        p.advance(500);
      }
    }
    const engine::Point to = designField(variant, int(field(piece, "num")));
    p.advance(450);
    p.touch("began", at);
    for (int i = 1; i <= 4; ++i) {
      p.advance(kFrame);
      p.touch("moved", {at.x + (to.x - at.x) * i / 4, at.y + (to.y - at.y) * i / 4});
    }
    p.touch("ended", to);
  }
  return p.cheers > before;
}

// Taps a picture once it shows and takes touches; `name` picks one of several of that
// picture (the colouring book's menu has its own back button over the board's).
bool tapWhenReady(Player& p, const std::string& image, const std::string& name = "") {
  for (int waited = 0; waited < 5000; waited += 250) {
    const Value root = p.tree();
    std::vector<const Value*> found;
    all(
        root,
        [&](const Value& n) {
          return text(n, "image") == image && flag(n, "touch") && number(n, "alpha") == 1 &&
                 (name.empty() || text(*n.get("fields"), "name") == name);
        },
        found);
    if (!found.empty()) {
      p.tap(centre(*found.back()));
      return true;
    }
    p.advance(250);
  }
  return false;
}

bool colourAndLeave(Player& p) {
  return tapWhenReady(p, "coloringbook/images/coloringbook.png") &&
         p.waitFor("coloringbook.drawing", 5000) &&
         tapWhenReady(p, "coloringbook/images/exitBtn.png", "backButton") &&
         p.waitFor("slidemenu", 5000);
}

TEST(RoundTrips, PuzzleAndColouringBookComeHomeCleanAndMemoryStaysFlat) {
  const char* asked = std::getenv("TILLY_ROUND_TRIPS");
  const int trips = asked ? std::max(1, std::atoi(asked)) : 3;
  Player p;
  ASSERT_TRUE(p.tilly.started());
  ASSERT_TRUE(p.waitFor("slidemenu", 20000)) << "the logo leads to the menu";
  p.advance(2000);
  std::vector<long> samples;
  for (int trip = 1; trip <= trips; ++trip) {
    SCOPED_TRACE("trip " + std::to_string(trip));
    const std::string puzzle = openPuzzle(p);
    ASSERT_FALSE(puzzle.empty()) << "the menu's picture opens a puzzle";
    ASSERT_TRUE(solve(p, puzzle.back() - '0')) << puzzle << " solved";
    ASSERT_TRUE(p.waitFor("slidemenu", 60000)) << "the reward leads back to the menu";
    ASSERT_TRUE(colourAndLeave(p)) << "the colouring book opens and closes";
    const Value state = p.state();
    const Value& checks = *state.get("engineChecks");
    ASSERT_GT(number(checks, "checks"), 0);
    ASSERT_EQ(number(checks, "failed"), 0) << text(checks, "last");
    if (trip == 1 || trip % 500 == 0) {
      samples.push_back(residentKb(p.tilly.pid()));
      std::cout << "round trips: " << trip << " done, resident memory " << samples.back()
                << " kB, engine checks " << number(checks, "checks") << " passed, objects "
                << number(state, "objects") << std::endl;
    }
  }
  // From the 500th trip on, memory stays within 2 % of what it was then.
  if (samples.size() >= 3) {
    const long settled = samples[1];
    for (size_t i = 2; i < samples.size(); ++i)
      EXPECT_LT(samples[i], settled * 1.02) << "after " << i * 500 << " trips: " << samples[i]
                                            << " kB against " << settled << " kB after 500";
  }
  p.send(R"({"cmd":"quit"})");
  EXPECT_EQ(p.tilly.wait(), 0);
}

}  // namespace
}  // namespace tilly::testing
