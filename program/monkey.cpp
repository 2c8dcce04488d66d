/*
 * Plays random gestures on a running engine until the asked number is reached or a fault is seen,
 * then prints a summary. Each event picks what to do, aims it at what the display tree shows at
 * that moment, writes it to the trail and only then acts, so the trail already names the gesture
 * that brings the game down. While it runs, the engine's event sink and leak check report here,
 * and both are put back at the end. The random choices all come from one seeded generator, so
 * adding, removing or reordering a draw changes what a given seed plays.
 */
#include "program/monkey.hpp"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_time.hpp"
#include "engine/core/json.hpp"
#include "engine/core/types.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/loop/leak_check.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "program/monkey_trail.hpp"

namespace program {

using namespace engine;

namespace {

// One decimal is enough for the trail: 12.34 becomes "12.3".
std::string fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}
// Resident memory of this process, kB (0 where the system does not tell).
long residentKb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  // The first two numbers count pages, the whole size and then the resident part; only the second
  // is used.
  const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  // With pages of 4096 bytes, 500 resident pages give 500 * 4 = 2000 kB.
  return got == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

std::string at(Point p) {
  std::string out = "(";
  out += fixed(p.x);
  out += ", ";
  out += fixed(p.y);
  out += ')';
  return out;
}

// A hidden or fully transparent object takes its whole subtree out of the search. Groups with no
// handler below them are not entered, which spares walking scenery.
void collectTouchable(const DisplayObject& o, std::vector<const DisplayObject*>& out) {
  if (!o.isVisible || o.alpha <= 0) return;
  if (o.hasTouchHandler()) out.push_back(&o);
  if (o.kind() == Kind::Group && static_cast<const Group&>(o).handlersBelow() > 0)
    for (const auto& c : static_cast<const Group&>(o).children()) collectTouchable(*c, out);
}

// Lists leaves only: a group is walked through but never listed itself, so what comes back is
// single things on the screen.
void collectVisible(const DisplayObject& o, std::vector<const DisplayObject*>& out) {
  if (!o.isVisible || o.alpha <= 0) return;
  if (o.kind() == Kind::Group) {
    for (const auto& c : static_cast<const Group&>(o).children()) collectVisible(*c, out);
  } else if (o.kind() != Kind::PaintLayer) {  // paint is nothing to aim at
    out.push_back(&o);
  }
}

// Everything in the tree, whatever its alpha: the board's goal picture is hidden until the
// hint shows it, and still says where the board lies.
void collectAll(const DisplayObject& o, std::vector<const DisplayObject*>& out) {
  // A removed object is skipped together with everything below it.
  if (o.removed()) return;
  out.push_back(&o);
  if (o.kind() == Kind::Group)
    for (const auto& c : static_cast<const Group&>(o).children()) collectAll(*c, out);
}

// A field that is missing, or holds something other than a double, gives the fallback.
double numberField(const DisplayObject& o, const char* name, double fallback) {
  auto it = o.fields.find(name);
  if (it == o.fields.end()) return fallback;
  if (const double* d = std::get_if<double>(&it->second)) return *d;
  return fallback;
}

// One run: the hands, the counts, and what is watched.
class Monkey {
 public:
  // Of the events, the share that tries to finish a puzzle (where there is one to finish).
  static constexpr double kSolvingShare = 0.25;

  // The runner gives the engine the same seed. The XOR starts this generator from another number,
  // and different seeds still give different starts.
  Monkey(Engine& e, const MonkeyOptions& o) : e_(e), o_(o), gen_(o.seed ^ 0x6d6f6e6b6579ull) {}

  int run(std::ostream& report) {
    trail_.start(o_.seed, o_.gestures);
    MonkeyTrail::CrashGuard guard(trail_);
    auto previousSink = e_.events;
    // Events are counted here and then passed on, so whoever listened before still gets them
    // during the run.
    e_.events = [this, previousSink](const Event& event) {
      watch(event);
      if (previousSink) previousSink(event);
    };
    const auto previousMode = e_.leakCheck().mode;
    e_.leakCheck().mode = LeakCheck::Mode::Record;
    e_.leakCheck().onFailure = [this](const std::string& what) {
      // The first failure is kept and later ones are dropped. The run stops only when the event
      // under way is over, because the loop looks at the fault between events.
      if (fault_.empty()) fault_ = "engine check failed " + what;
    };
    // Undoes the hooks however run() is left. They hold a pointer to this Monkey, which is gone
    // once runMonkey returns, so an engine that kept them would call into a dead object.
    struct Restore {
      Engine& e;
      EventSink sink;
      LeakCheck::Mode mode;
      ~Restore() {
        e.events = sink;
        e.leakCheck().mode = mode;
        e.leakCheck().onFailure = nullptr;
      }
    } restore{e_, previousSink, previousMode};

    for (long long n = 1; n <= o_.gestures && fault_.empty(); ++n) {
      // Measured after 1000 events, so that what the game loads early on does not count as growth.
      // A run of 1000 events or fewer never gets here and reports no memory.
      if (n == 1001) settledKb_ = residentKb();
      try {
        event(n);
      } catch (const std::exception& ex) {
        // Caught here so that the trail and the summary still come out. An exception replaces a
        // check failure recorded earlier in the same event.
        fault_ = std::string("exception: ") + ex.what();
      } catch (...) {
        fault_ = "an exception that is not a std::exception";
      }
    }
    if (!fault_.empty()) {
      // The trail is written straight to the descriptor, past the streams' buffers; flushing first
      // keeps earlier output ahead of it when both go to the same place.
      std::cout.flush();
      trail_.writeReport(STDERR_FILENO, fault_.c_str());
      // After a fault the summary goes to standard error, and the report stream gets nothing.
      summary(std::cerr, false);
      return 1;
    }
    summary(report, true);
    return 0;
  }

 private:
  // From lo up to but not including hi, whereas whole() below can return both of its ends.
  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(gen_);
  }
  int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  bool chance(double p) { return uniform(0, 1) < p; }

  // The screen's edges in content coordinates. The origin is negative where the screen reaches
  // beyond the content: with content 480 wide and an origin of -40, the screen runs from -40 to
  // 520.
  float left() const { return e_.stage().screenOriginX(); }
  float top() const { return e_.stage().screenOriginY(); }
  float right() const { return e_.stage().contentWidth() - e_.stage().screenOriginX(); }
  float bottom() const { return e_.stage().contentHeight() - e_.stage().screenOriginY(); }

  // Anywhere on the screen.
  Point anywhere() { return {float(uniform(left(), right())), float(uniform(top(), bottom()))}; }
  // On a letterbox strip (the screen beyond the 480 x 320 content), or on the content's
  // very edge when the screen has no strips.
  Point onStrip() {
    const float w = e_.stage().contentWidth(), h = e_.stage().contentHeight();
    // A strip narrower than half a unit counts as none. With strips on both axes, either pair is
    // taken half of the time.
    const bool sides = left() < -0.5f, bands = top() < -0.5f;
    if (sides && (!bands || chance(0.5)))
      return {chance(0.5) ? float(uniform(left(), 0)) : float(uniform(w, right())),
              float(uniform(top(), bottom()))};
    if (bands)
      return {float(uniform(left(), right())),
              chance(0.5) ? float(uniform(top(), 0)) : float(uniform(h, bottom()))};
    // With no strips, a band 3 units deep along one of the four edges stands in for them.
    return chance(0.5) ? Point{chance(0.5) ? float(uniform(0, 3)) : float(uniform(w - 3, w)),
                               float(uniform(0, h))}
                       : Point{float(uniform(0, w)),
                               chance(0.5) ? float(uniform(0, 3)) : float(uniform(h - 3, h))};
  }
  // Off the screen altogether, as a mouse held down and dragged past the window gives.
  Point outside() {
    // Up to 400 units past one edge. The other coordinate may run 50 over as well, so points
    // beyond the corners come up too.
    const double m = uniform(1, 400);
    switch (whole(0, 3)) {
      case 0:
        return {float(left() - m), float(uniform(top() - 50, bottom() + 50))};
      case 1:
        return {float(right() + m), float(uniform(top() - 50, bottom() + 50))};
      case 2:
        return {float(uniform(left() - 50, right() + 50)), float(top() - m)};
      default:
        return {float(uniform(left() - 50, right() + 50)), float(bottom() + m)};
    }
  }
  // On something that takes touches, near its centre, or anywhere when nothing does.
  Point aimed() {
    std::vector<const DisplayObject*> targets;
    // Nothing checks whether another object lies on top, so the touch may land on something else
    // than the target picked.
    collectTouchable(e_.stage().root(), targets);
    collectTouchable(e_.stage().overlay(), targets);
    if (targets.empty()) return anywhere();
    Point c = targets[static_cast<size_t>(whole(0, int(targets.size()) - 1))]->contentCentre();
    return {c.x + float(uniform(-6, 6)), c.y + float(uniform(-6, 6))};
  }
  // A thing that takes touches, and a visible thing of about its size to put it on: a
  // child who fits shapes into their places now and then.
  std::optional<std::pair<Point, Point>> fitting() {
    std::vector<const DisplayObject*> targets, all;
    collectTouchable(e_.stage().root(), targets);
    if (targets.empty()) return std::nullopt;
    const DisplayObject* t = targets[static_cast<size_t>(whole(0, int(targets.size()) - 1))];
    collectVisible(e_.stage().root(), all);
    std::vector<const DisplayObject*> places;
    // The scale's sign is dropped because a mirrored object has a negative one, which would make
    // its size negative.
    const float w = t->width() * std::abs(t->xScale), h = t->height() * std::abs(t->yScale);
    for (const DisplayObject* o : all) {
      const float ow = o->width() * std::abs(o->xScale), oh = o->height() * std::abs(o->yScale);
      // Both sides must agree within a fifth: for a thing of 100 by 50, places wider than 80 and
      // narrower than 120, and higher than 40 and lower than 60, will do. The thing itself is left
      // out, and one without a size fits nowhere.
      if (o != t && w > 0 && h > 0 && std::abs(ow - w) < 0.2f * w && std::abs(oh - h) < 0.2f * h)
        places.push_back(o);
    }
    if (places.empty()) return std::nullopt;
    const DisplayObject* to = places[static_cast<size_t>(whole(0, int(places.size()) - 1))];
    return std::pair{t->contentCentre(), to->contentCentre()};
  }
  // A puzzle as the protocol's tree shows it: the pieces (objects that take touches and
  // carry `num`, `fieldpos` and `direction`) and the board under them (the goal picture,
  // with `isActive`), cut into g by g fields numbered row by row.
  struct Board {
    // Plain pointers into the display tree, good only until the game runs on and may remove the
    // objects.
    std::vector<const DisplayObject*> pieces;
    Point centre{};
    float size = 0;
    int grid = 0;
    // Fields count from 1, and grid must not be 0, which board() sees to. On a 3 by 3 board of
    // size 300, field 6 is column 2, row 1, so its centre lies 100 right of the board's centre and
    // level with it.
    Point field(int k) const {
      const int c = (k - 1) % grid, r = (k - 1) / grid;
      const float step = size / grid, mid = (grid - 1) / 2.0f;
      return {centre.x + (c - mid) * step, centre.y + (r - mid) * step};
    }
  };
  std::optional<Board> board() {
    std::vector<const DisplayObject*> all;
    collectAll(e_.stage().root(), all);
    Board b;
    for (const DisplayObject* o : all) {
      if (o->hasTouchHandler() && o->fields.count("num") && o->fields.count("fieldpos") &&
          o->fields.count("direction"))
        b.pieces.push_back(o);
      else if (o->fields.count("isActive") && b.size == 0) {
        // The first such object with a width is taken as the board; once size is set, later ones
        // are passed over. The width serves for both directions, so the board is taken to be
        // square.
        b.centre = o->contentCentre();
        b.size = o->width() * std::abs(o->xScale);
      }
    }
    // The grid is worked out from the number of pieces: 9 give 3. With 8 the root rounds to 3 as
    // well, but 3 * 3 is not 8, so there is no board to solve.
    b.grid = static_cast<int>(std::lround(std::sqrt(double(b.pieces.size()))));
    if (b.pieces.empty() || b.size <= 0 || b.grid * b.grid != int(b.pieces.size()))
      return std::nullopt;
    return b;
  }
  // A child who knows how a puzzle goes: a piece turned wrong is double-tapped, one out of
  // its place is dragged onto its field, and in the reward a balloon is tapped. What it
  // will do (for the trail, before it is done), or nothing when there is nothing to do.
  struct Plan {
    std::string what;
    std::function<void()> act;
  };
  // Draws its random numbers and copies the points before it returns, so the plan does what its
  // text says and holds no display object that could vanish while the engine advances. Balloons
  // come before the board. With nothing to do, event() falls back to an ordinary gesture.
  std::optional<Plan> solve() {
    std::vector<const DisplayObject*> all, balloons;
    collectTouchable(e_.stage().root(), all);
    for (const DisplayObject* o : all)
      if (o->getString("name").find("_burst") != std::string::npos) balloons.push_back(o);
    if (!balloons.empty()) {
      const Point p =
          balloons[static_cast<size_t>(whole(0, int(balloons.size()) - 1))]->contentCentre();
      return Plan{"tap the balloon at " + at(p), [this, p] {
                    touch(Phase::Began, p);
                    touch(Phase::Ended, p);
                    ++gestures_["balloon tap"];
                  }};
    }
    const auto b = board();
    if (!b) return std::nullopt;
    // A piece is right when its direction is 1 and its fieldpos equals its num. One with num 4,
    // fieldpos 7 and direction 1 is wrong and gets dragged.
    std::vector<const DisplayObject*> wrong;
    for (const DisplayObject* p : b->pieces)
      if (numberField(*p, "direction", 1) != 1 ||
          numberField(*p, "fieldpos", 0) != numberField(*p, "num", 0))
        wrong.push_back(p);
    if (wrong.empty()) return std::nullopt;
    const DisplayObject* piece = wrong[static_cast<size_t>(whole(0, int(wrong.size()) - 1))];
    const Point from = piece->contentCentre();
    // Turning comes before moving: a piece both turned and out of place is double-tapped now, and
    // dragged only by a later plan that finds it upright.
    if (numberField(*piece, "direction", 1) != 1) {
      const Ms gap = uniform(60, 200), hold = uniform(0, 80);
      return Plan{"double tap the turned piece at " + at(from), [this, from, gap, hold] {
                    for (int k = 0; k < 2; ++k) {
                      // The gap runs from the first release to the second press and is not wanted
                      // before the first tap.
                      if (k) e_.advance(gap);
                      touch(Phase::Began, from);
                      e_.advance(hold);
                      touch(Phase::Ended, from);
                    }
                    ++gestures_["piece turned"];
                  }};
    }
    const Point to = b->field(static_cast<int>(numberField(*piece, "num", 1)));
    // Up to 12 units off the field's centre each way, as a hand would drop it.
    const Point aim{to.x + float(uniform(-12, 12)), to.y + float(uniform(-12, 12))};
    const int steps = whole(3, 20);
    return Plan{
        "drag the piece at " + at(from) + " to its field " + at(aim), [this, from, aim, steps] {
          touch(Phase::Began, from);
          for (int k = 1; k <= steps; ++k) {
            // Stepping the engine before each move spreads the drag over game time instead of
            // sending it in one burst. The last move, at k == steps, lands on the aim, where the
            // release follows.
            e_.step();
            touch(Phase::Moved,
                  {from.x + (aim.x - from.x) * k / steps, from.y + (aim.y - from.y) * k / steps});
          }
          touch(Phase::Ended, aim);
          ++gestures_["piece to its field"];
        }};
  }

  Point start() {
    // Of 100 starts, about 45 aim at something touchable, 40 fall anywhere on the screen, 8 on a
    // strip or edge and 7 off the screen.
    const int r = whole(0, 99);
    if (r < 45) return aimed();
    if (r < 85) return anywhere();
    if (r < 93) return onStrip();
    return outside();
  }
  // From one frame to 30 s, most of them short: even in log time.
  Ms pause() { return std::exp(uniform(std::log(kFrameMs), std::log(30000.0))); }

  void touch(Phase phase, Point p) { e_.touch(phase, p.x, p.y); }

  // Sends one gesture, chosen by a number from 0 to 99: below 30 a tap, below 60 a drag, below 70
  // a hold, below 76 a cancelled touch, below 84 a tap on a strip or off the screen, below 90 a
  // stray touch, and from 90 on a wait. An open alert or a puzzle plan can take its place.
  void event(long long n) {
    // Each trail line starts with the event's number, the game time and the scene, as in "#12
    // t=3400.0 menu: ".
    std::string line = "#";
    line += std::to_string(n);
    line += " t=";
    line += fixed(e_.now());
    line += ' ';
    line += e_.scenes().current().empty() ? std::string("(no scene)") : e_.scenes().current();
    line += ": ";
    const int kind = whole(0, 99);
    std::optional<Plan> solving;
    // No puzzle is worked on while an alert is open. The alert is tested first, so no random
    // number is spent on the share then.
    if (!e_.services().alertOpen() && chance(kSolvingShare)) solving = solve();
    if (solving) {
      trail_.add(n, line + solving->what);
      solving->act();
    } else if (e_.services().alertOpen() && kind < 70) {
      // With an alert open, 70 of 100 events answer it. The rest go on to the branches from the
      // cancelled touch down, so the game is also touched and left waiting while the alert is up.
      const Alert* a = e_.services().openAlert();
      const int buttons = static_cast<int>(a->buttons.size());
      // Buttons are numbered from 1. A 0 means the alert has none, and then nothing is pressed.
      const int b = buttons > 0 ? whole(1, buttons) : 0;
      // The alert is read for the last time here, before the press that may close it.
      trail_.add(n, line + "answer the alert \"" + a->title.substr(0, 40) + "\" with button " +
                        std::to_string(b) + " of " + std::to_string(buttons));
      if (b > 0) e_.services().pressAlertButton(b);
      ++gestures_["alert answer"];
    } else if (kind < 30) {  // a tap, sometimes a double tap
      const Point a = start();
      const bool twice = chance(0.2);
      // Drawn before the trail line is written, so that the line can give them. A double tap held
      // 100 ms with a gap of 200 takes 100 + 200 + 100 = 400 ms.
      const Ms hold = uniform(0, 150), gap = uniform(30, 300);
      trail_.add(n, line + (twice ? "double tap " : "tap ") + at(a) + " held " + fixed(hold) +
                        " ms" + (twice ? ", again after " + fixed(gap) + " ms" : ""));
      for (int k = 0; k < (twice ? 2 : 1); ++k) {
        if (k) e_.advance(gap);
        touch(Phase::Began, a);
        e_.advance(hold);
        touch(Phase::Ended, a);
      }
      ++gestures_[twice ? "double tap" : "tap"];
    } else if (kind < 60) {  // a drag of any length, released or cancelled
      Point a = start();
      // Lengths are spread evenly in their logarithm, so short drags are common: about half are
      // under 26 units, the square root of 700.
      const double reach = std::exp(uniform(std::log(1.0), std::log(700.0)));
      const double angle = uniform(0, 2 * M_PI);
      Point b{a.x + float(reach * std::cos(angle)), a.y + float(reach * std::sin(angle))};
      if (chance(0.3)) b = chance(0.5) ? aimed() : anywhere();
      // A fitting pair replaces both ends, whatever was chosen above; when none is found, they
      // stay as they are.
      if (chance(0.3))
        if (auto fit = fitting()) std::tie(a, b) = *fit;
      const int steps = whole(1, 40);
      // A cancelled drag still makes all its moves and is taken away only at its far end.
      const bool cancel = chance(0.12);
      trail_.add(n, line + (cancel ? "cancelled drag " : "drag ") + at(a) + " to " + at(b) +
                        " in " + std::to_string(steps) + " moves");
      touch(Phase::Began, a);
      for (int k = 1; k <= steps; ++k) {
        e_.step();
        // From x 100 to 200 in 4 moves, the finger passes 125, 150, 175 and 200.
        touch(Phase::Moved, {a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps});
      }
      touch(cancel ? Phase::Cancelled : Phase::Ended, b);
      ++gestures_[cancel ? "cancelled drag" : "drag"];
    } else if (kind < 70) {  // a long hold, the finger trembling a little
      const Point a = start();
      const Ms hold = uniform(500, 8000);
      const bool cancel = chance(0.15);
      trail_.add(n, line + "hold " + at(a) + " for " + fixed(hold) + " ms" +
                        (cancel ? ", then cancelled" : ""));
      touch(Phase::Began, a);
      const Ms end = e_.now() + hold;
      while (before(e_.now(), end)) {
        // The last stretch is cut to the time left, so the hold does not run past its end.
        e_.advance(std::min(end - e_.now(), uniform(100, 700)));
        // Each tremble is measured from the starting point and not from the last position, so the
        // finger does not wander off.
        touch(Phase::Moved, {a.x + float(uniform(-1.5, 1.5)), a.y + float(uniform(-1.5, 1.5))});
      }
      touch(cancel ? Phase::Cancelled : Phase::Ended, a);
      ++gestures_[cancel ? "cancelled hold" : "long hold"];
    } else if (kind < 76) {  // a touch the system takes away at once
      const Point a = start();
      const Ms hold = uniform(0, 400);
      trail_.add(n, line + "touch " + at(a) + " cancelled after " + fixed(hold) + " ms");
      touch(Phase::Began, a);
      e_.advance(hold);
      touch(Phase::Cancelled, a);
      ++gestures_["cancelled touch"];
    } else if (kind < 84) {  // taps on the strips and off the screen
      const bool off = chance(0.5);
      const Point a = off ? outside() : onStrip();
      trail_.add(n, line + (off ? "tap off the screen " : "tap on a strip ") + at(a));
      touch(Phase::Began, a);
      e_.advance(uniform(0, 150));
      touch(Phase::Ended, a);
      ++gestures_[off ? "tap off the screen" : "tap on a strip"];
    } else if (kind < 90) {  // a stray end or move that no begin came before
      // The gestures that begin a touch also end or cancel it, so no finger of the monkey's is
      // down at this point.
      const Point a = anywhere();
      const bool end = chance(0.5);
      trail_.add(n, line + (end ? "stray release " : "stray move ") + at(a));
      touch(end ? Phase::Ended : Phase::Moved, a);
      ++gestures_[end ? "stray release" : "stray move"];
    } else {  // a child who looks on
      const Ms wait = pause();
      trail_.add(n, line + "wait " + fixed(wait) + " ms");
      e_.advance(wait);
      ++gestures_["wait"];
    }
    // Game time passes after every event, even one that took none itself, such as an alert answer
    // or a stray release.
    e_.advance(uniform(kFrameMs, 400));
  }

  // Counts for the summary only; nothing seen here stops the run.
  void watch(const Event& event) {
    if (const auto* scene = std::get_if<events::Scene>(&event)) {
      ++scenes_[scene->name];
    } else if (std::holds_alternative<events::Alert>(event)) {
      ++alerts_;
    } else if (const auto* sound = std::get_if<events::Sound>(&event)) {
      // A test for how the name begins: "kids01.wav" counts, a name with "kids0" further on does
      // not.
      if (sound->file.rfind("kids0", 0) == 0)
        ++solved_;  // the cheer of a finished puzzle
      else if (sound->file == "pop1.wav" || sound->file == "pop2.wav")
        ++popped_;  // a balloon bursts
    }
  }

  void summary(std::ostream& out, bool clean) {
    out << "monkey: " << trail_.current() << " gestures sent of " << o_.gestures << ", seed "
        << o_.seed << ", " << static_cast<long long>(e_.now()) << " ms of game time, "
        << (clean ? "no fault" : "stopped by a fault") << "\nmonkey: gestures:";
    // The first entry follows the heading after a space and the others after a comma; an empty
    // list leaves the heading alone.
    const char* sep = " ";
    for (const auto& [name, n] : gestures_) {
      out << sep << name << " " << n;
      sep = ", ";
    }
    out << "\nmonkey: scenes visited:";
    sep = " ";
    for (const auto& [name, n] : scenes_) {
      out << sep << name << " " << n;
      sep = ", ";
    }
    // Left out when the run was too short to measure or the system gave no figure.
    if (settledKb_ > 0)
      out << "\nmonkey: resident memory " << settledKb_ << " kB after 1000 events, " << residentKb()
          << " kB at the end";
    out << "\nmonkey: alerts shown " << alerts_ << ", puzzles solved " << solved_
        << ", balloons popped " << popped_ << ", engine checks after scene changes "
        << e_.leakCheck().checks() << "\n";
    out.flush();
  }

  Engine& e_;
  // Held by reference: the runner passes a temporary that lives only until runMonkey returns, so a
  // Monkey must not be kept longer than that call.
  const MonkeyOptions& o_;
  std::mt19937_64 gen_;
  MonkeyTrail trail_;
  // Empty means no fault. The loop and the exit status both depend on it, so whatever sets it must
  // give it some text.
  std::string fault_;
  // Sorted by name, so summaries of different runs list their entries in the same order and
  // compare easily.
  std::map<std::string, long long> gestures_, scenes_;
  long long alerts_ = 0, solved_ = 0, popped_ = 0;
  long settledKb_ = 0;
};

}  // namespace

// Gives 0 when all the gestures were played and 1 after a fault, which the runner takes as its
// exit status.
int runMonkey(Engine& engine, const MonkeyOptions& options, std::ostream& report) {
  return Monkey(engine, options).run(report);
}

}  // namespace program
