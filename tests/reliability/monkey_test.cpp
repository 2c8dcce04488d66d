// The monkey: the same seed gives the same run of the real game, and a fault (an
// exception, a scene that leaves things behind, an abort) stops it with the seed, the
// event number and the last 50 events.
#include "program/monkey.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/backend/headless/headless.hpp"
#include "engine/display/display.hpp"
#include "tests/support/harness.hpp"

namespace tilly::testing {
namespace {

using engine::Phase;

// The outcome of one run, kept as plain strings so that two runs can be compared whole. A status
// of 0 means that the monkey met no fault.
struct MonkeyRun {
  std::string report;
  std::string trace;  // every event the game reported, with its time
  int status = 0;
};

// The game's own random numbers keep one seed, so that only the monkey's seed can tell two
// runs apart.
constexpr uint64_t kGameSeed = 9;

MonkeyRun play(uint64_t monkeySeed, int events) {
  engine::HeadlessOptions o;
  o.render = false;
  o.screenWidth = 1136;  // wider than the content: strips left and right
  Harness h(o, kGameSeed);
  h.e().stage().setScreen(1136, 640);
  std::ostringstream out;
  MonkeyRun r;
  r.status = program::runMonkey(h.e(), {events, monkeySeed}, out);
  r.report = out.str();
  for (const auto& ev : h.events()) {
    r.trace += std::to_string(ev.t) + " " + engine::describe(ev.event) + "\n";
  }
  return r;
}

TEST(Monkey, TheSameSeedPlaysTheSameRunAndSaysWhatItDid) {
  const MonkeyRun a = play(9, 600), b = play(9, 600), other = play(10, 600);
  ASSERT_EQ(a.status, 0) << a.report;
  EXPECT_EQ(a.report, b.report);
  EXPECT_EQ(a.trace, b.trace);
  // The traces are compared here because the reports name their seeds and would differ even if the
  // game had gone the same way.
  EXPECT_NE(a.trace, other.trace) << "another monkey seed, the same game seed";
  EXPECT_NE(a.report.find("monkey: 600 gestures sent of 600, seed 9,"), std::string::npos)
      << a.report;
  for (const char* part :
       {"no fault", "tap ", "drag ", "long hold ", "tap on a strip ", "tap off the screen ",
        "cancelled touch ", "wait ", "scenes visited: ", "logoscreen 1", "slidemenu ",
        "puzzles solved ", "engine checks after scene changes "})
    EXPECT_NE(a.report.find(part), std::string::npos) << part << " in\n" << a.report;
}

// A share of its gestures finishes puzzles (turns pieces upright, drags them onto their
// fields, taps the reward's balloons), so a run of a few thousand events meets the reward.
TEST(Monkey, FinishesPuzzlesAndPopsTheBalloons) {
  const MonkeyRun r = play(3, 3000);
  ASSERT_EQ(r.status, 0) << r.report;
  for (const char* part : {"piece to its field ", "piece turned ", "balloon tap "})
    EXPECT_NE(r.report.find(part), std::string::npos) << part << " in\n" << r.report;
  const auto count = [&](const std::string& what) {
    const size_t at = r.report.find(what);
    return at == std::string::npos ? -1 : std::atoi(r.report.c_str() + at + what.size());
  };
  EXPECT_GE(count("puzzles solved "), 2) << r.report;
  EXPECT_GE(count("balloons popped "), 5) << r.report;
}

// A bare engine whose only scene is a full-screen button that does what a test says.
struct Trap {
  engine::HeadlessBackend backend{[] {
    engine::HeadlessOptions o;
    o.render = false;
    return o;
  }()};
  engine::Engine e{backend.backend(), engine::EngineOptions{TILLY_ASSET_DIR, 1}};
  int taps = 0;
  Trap(int onTap, std::function<void(engine::Engine&)> fault) {
    e.scenes().purgeOnSceneChange = true;
    e.scenes().registerScene("other", [] { return std::make_unique<engine::Scene>(); });
    struct Button : engine::Scene {
      Trap& t;
      int onTap;
      std::function<void(engine::Engine&)> fault;
      Button(Trap& t, int n, std::function<void(engine::Engine&)> f)
          : t(t), onTap(n), fault(std::move(f)) {}
      void create(engine::Group& view) override {
        auto r = t.e.display().newRect(&view, -200, -200, 900, 800);
        r->setTouchHandler([this](engine::DisplayObject&, const engine::TouchEvent& ev) {
          if (ev.phase == Phase::Ended && ++t.taps == onTap) fault(t.e);
          return true;
        });
      }
    };
    e.scenes().registerScene(
        "button", [this, onTap, fault] { return std::make_unique<Button>(*this, onTap, fault); });
    e.scenes().gotoScene("button");
    e.step();
  }
};

TEST(Monkey, AFaultStopsItWithTheSeedTheEventAndTheLast50Events) {
  struct Case {
    const char* name;
    std::function<void(engine::Engine&)> fault;
    const char* why;
  } cases[] = {
      {"an exception", [](engine::Engine&) { throw std::runtime_error("the puzzle fell apart"); },
       "exception: the puzzle fell apart"},
      {"a scene that leaves a picture behind",
       [](engine::Engine& e) {
         e.display().newRect(nullptr, 0, 0, 10, 10);
         e.scenes().gotoScene("other");
       },
       "engine check failed after the change to other: button left 1 objects"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Trap trap(80, c.fault);
    std::ostringstream out;
    ::testing::internal::CaptureStderr();
    const int status = program::runMonkey(trap.e, {5000, 5}, out);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(out.str().empty()) << "the summary of a faulty run goes with its report";
    const std::string head = "monkey: FAULT at event ";
    const size_t at = err.find(head);
    ASSERT_NE(at, std::string::npos) << err;
    const std::string first = err.substr(at + head.size(), err.find('\n', at) - at - head.size());
    const std::string event = first.substr(0, first.find(' '));
    EXPECT_EQ(first, event + " of 5000, seed 5: " + c.why);
    EXPECT_NE(err.find("tilly --headless --monkey 5000 --seed 5"), std::string::npos) << err;
    EXPECT_NE(err.find("the last 50 events, the faulty one last:\n"), std::string::npos) << err;
    // Fifty numbered lines, up to the faulty one.
    std::vector<long> numbers;
    for (size_t i = err.find("\n  #"); i != std::string::npos; i = err.find("\n  #", i + 1))
      numbers.push_back(std::stol(err.substr(i + 4)));
    ASSERT_EQ(numbers.size(), 50u) << err;
    EXPECT_EQ(numbers.back(), std::stol(event));
    EXPECT_EQ(numbers.front(), std::stol(event) - 49);
    EXPECT_NE(err.find("stopped by a fault"), std::string::npos) << err;
  }
}

TEST(MonkeyDeathTest, ACrashStillReportsTheSeedAndTheEvent) {
  EXPECT_DEATH(
      {
        Trap trap(30, [](engine::Engine&) { std::abort(); });
        std::ostringstream out;
        program::runMonkey(trap.e, {5000, 7}, out);
      },
      "monkey: FAULT at event [0-9]+ of 5000, seed 7: the game aborted\n.*tilly --headless "
      "--monkey 5000 --seed 7");
}

}  // namespace
}  // namespace tilly::testing

#if defined(__SANITIZE_ADDRESS__)
namespace tilly::testing {
namespace {

TEST(MonkeyDeathTest, ASanitizersReportIsFollowedByTheMonkeysOwn) {
  EXPECT_DEATH(
      {
        Trap trap(30, [](engine::Engine&) {
          std::vector<int> four(4);
          volatile size_t past = 4;
          volatile int read = four.data()[past];
          (void)read;
        });
        std::ostringstream out;
        program::runMonkey(trap.e, {5000, 8}, out);
      },
      "heap-buffer-overflow(.|\n)*monkey: FAULT at event [0-9]+ of 5000, seed 8: a sanitizer found "
      "a fault");
}

}  // namespace
}  // namespace tilly::testing
#endif
