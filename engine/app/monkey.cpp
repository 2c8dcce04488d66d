/*
 * Plays a seeded series of random gestures on an engine and prints either a summary or the gesture
 * that failed. runMonkey() picks a point and a kind, records a description of the gesture,
 * performs it through touches and time steps, then lets a random pause pass. Failures arrive in
 * two ways: an exception is caught and reported on the stream, while a fatal signal reaches
 * onCrash(), which relies on the description stored in the globals beforehand.
 */
#include "engine/app/monkey.hpp"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include "engine/app/engine.hpp"

namespace engine {
namespace {

// What the monkey is doing, kept ready for a crash report that may only use write().
char gDoing[512];
// No terminating null is stored, so this length decides what onCrash() writes.
size_t gDoingLength = 0;

// Restoring the default action and raising the signal again makes the process still end by that
// signal, so its parent sees a crash and not a normal exit.
void onCrash(int sig) {
  const char head[] = "monkey: the game crashed during ";
  ssize_t ignored = ::write(STDERR_FILENO, head, sizeof head - 1);
  ignored = ::write(STDERR_FILENO, gDoing, gDoingLength);
  ignored = ::write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Holds the handlers for the length of a run: the old ones come back on both the normal and the
// failing return.
struct CrashReport {
  struct sigaction old[4];
  static constexpr int kSignals[4] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS};
  CrashReport() {
    struct sigaction sa {};
    sa.sa_handler = onCrash;
    sigemptyset(&sa.sa_mask);
    for (int i = 0; i < 4; ++i) sigaction(kSignals[i], &sa, &old[i]);
  }
  ~CrashReport() {
    for (int i = 0; i < 4; ++i) sigaction(kSignals[i], &old[i], nullptr);
  }
};

void doing(const std::string& what) {
  // Longer text is cut to the buffer's 512 bytes.
  gDoingLength = std::min(what.size(), sizeof gDoing);
  std::memcpy(gDoing, what.data(), gDoingLength);
}

}  // namespace

int runMonkey(Engine& e, const MonkeyOptions& options, std::ostream& report) {
  // Its own numbers: the game's generator keeps the sequence the seed gives it.
  std::mt19937_64 gen(options.seed ^ 0x6d6f6e6b6579ull);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
  auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
  auto point = [&] {
    // With a left origin of -20 and a content width of 320, x runs from -20 to 340, covering the
    // screen beyond the content.
    const Stage& s = e.stage;
    return Point{static_cast<float>(uniform(s.screenOriginX(), s.contentWidth() - s.screenOriginX())),
                 static_cast<float>(uniform(s.screenOriginY(), s.contentHeight() - s.screenOriginY()))};
  };
  CrashReport crashes;
  std::map<std::string, int> gestures;
  std::set<std::string> scenes;
  std::string what;
  try {
    for (int g = 1; g <= options.gestures; ++g) {
      Point a = point();
      int kind = whole(0, 99);
      what = "gesture " + std::to_string(g) + " of " + std::to_string(options.gestures) + " at t=" +
             std::to_string(static_cast<long long>(e.now())) + " ms (seed " + std::to_string(options.seed) + ")";
      doing(what);
      // With an alert open, 60 of the 100 kinds answer it; 60 to 79 still drag, 80 to 89 press
      // long and the rest wait.
      if (e.services->alertOpen() && kind < 60) {
        int buttons = static_cast<int>(e.services->openAlert()->buttons.size());
        if (buttons > 0) e.services->pressAlertButton(whole(1, buttons));
        ++gestures["alert"];
      } else if (kind < 45) {  // a tap, sometimes a double tap
        int taps = whole(0, 4) == 0 ? 2 : 1;
        for (int k = 0; k < taps; ++k) {
          e.touch(Phase::Began, a.x, a.y);
          e.advance(uniform(0, 120));
          e.touch(Phase::Ended, a.x, a.y);
          e.advance(uniform(0, 150));
        }
        ++gestures[taps == 2 ? "double tap" : "tap"];
      } else if (kind < 80) {  // a drag, ending or cancelled
        Point b = point();
        int steps = whole(2, 30);
        e.touch(Phase::Began, a.x, a.y);
        for (int k = 1; k <= steps; ++k) {
          e.step();
          // The last step, k = steps, lands on b, where the touch then ends.
          e.touch(Phase::Moved, a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps);
        }
        bool cancel = whole(0, 9) == 0;
        e.touch(cancel ? Phase::Cancelled : Phase::Ended, b.x, b.y);
        ++gestures[cancel ? "cancelled drag" : "drag"];
      } else if (kind < 90) {  // a long press
        e.touch(Phase::Began, a.x, a.y);
        e.advance(uniform(500, 2500));
        e.touch(Phase::Ended, a.x, a.y);
        ++gestures["long press"];
      } else {  // a child who waits
        e.advance(uniform(500, 6000));
        ++gestures["wait"];
      }
      e.advance(uniform(kFrameMs, 900));
      if (!e.scenes->current().empty()) scenes.insert(e.scenes->current());
    }
  } catch (const std::exception& ex) {
    report << "monkey: the game failed during " << what << ": " << ex.what() << "\n";
    return 1;
  }
  report << "monkey: " << options.gestures << " gestures in " << static_cast<long long>(e.now())
         << " ms of game time, seed " << options.seed << ", no fault;";
  for (const auto& [name, n] : gestures) report << " " << name << " " << n << ",";
  report << " scenes:";
  for (const auto& s : scenes) report << " " << s;
  report << "\n";
  return 0;
}

}  // namespace engine
