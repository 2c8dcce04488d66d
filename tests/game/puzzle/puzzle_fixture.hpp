// A puzzle scene on the headless backend, entered straight from a test with the hand-over
// record set, and a child's hands for it: grip a piece where nothing covers it, drag it,
// tap it, turn it, solve the whole board.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/scene/scene_manager.hpp"
#include "tests/support/harness.hpp"

namespace tilly::testing {

using engine::Phase;
using engine::Point;

// Grid size of puzzle_1..3.
inline int gridOf(int variant) { return variant + 1; }

// Field k's centre as the board's design gives it: offsets per column and row from the
// content centre (240, 160).
inline Point designField(int variant, int k) {
  static const std::vector<std::vector<float>> offsets = {
      {-78, 78}, {-104, 0, 104}, {-117, -39, 39, 117}};
  const auto& o = offsets.at(static_cast<size_t>(variant - 1));
  const int g = gridOf(variant);
  return {240 + o[static_cast<size_t>((k - 1) % g)], 160 + o[static_cast<size_t>((k - 1) / g)]};
}

// Fly-in: 1400 ms delay, 1350 ms tween.
inline constexpr engine::Ms kLanded = 2750;

struct PuzzleOptions {
  int variant = 1;
  std::optional<bool> rotvalue = false;
  std::optional<int> motif = 3;
  uint64_t seed = 7;
  bool render = false;
  int screenWidth = 960;   // device pixels; wider than 3:2 puts the screen's left edge below 0
  int screenHeight = 640;  // device pixels; taller than 640 puts the screen's top above 0
};

class PuzzleRun {
 public:
  explicit PuzzleRun(PuzzleOptions o = {}) : variant(o.variant), h(headless(o), o.seed, false) {
    // Without a renderer nothing tells the stage the screen's size.
    h.e().stage().setScreen(o.screenWidth, o.screenHeight);
    auto& scenes = h.game().scenes();
    scenes.purgeOnSceneChange = true;  // as at start-up
    scenes.levelVar = o.motif;
    scenes.rotvalue = o.rotvalue;
    h.goTo(sceneName());
    entered = h.e().now();
  }

  std::string sceneName() const { return "puzzle_" + std::to_string(variant); }
  int pieceCount() const { return gridOf(variant) * gridOf(variant); }
  engine::Ms sinceEntry() { return h.e().now() - entered; }
  void advanceTo(engine::Ms sinceEntryMs) {
    if (sinceEntryMs > sinceEntry()) h.advance(sinceEntryMs - sinceEntry());
  }
  void land() { advanceTo(kLanded + 50); }

  // The tiles, by their number (they carry "fieldpos"; their backdrops do not).
  std::vector<engine::ObjectRef> pieces() {
    auto all =
        h.find([](const engine::DisplayObject& o) { return o.fields.count("fieldpos") > 0; });
    std::vector<engine::ObjectRef> out(all.size());
    for (auto& p : all) out.at(static_cast<size_t>(p->getInt("num") - 1)) = p;
    return out;
  }
  engine::ObjectRef piece(int k) { return pieces().at(static_cast<size_t>(k - 1)); }
  engine::ObjectRef byFile(const std::string& file) { return h.image(file); }

  // A whole-unit point on the piece that a finger there would reach first.
  Point grip(const engine::ObjectRef& p) {
    const float half = p->width() * std::abs(p->xScale) / 2 - 2;
    for (int r = 0; r * 3 < half; ++r)
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const Point at{std::round(p->x) + static_cast<float>(dx * 3),
                         std::round(p->y) + static_cast<float>(dy * 3)};
          const auto hits = h.e().input().hitTest(at);
          if (!hits.empty() && hits.front() == p) return at;
        }
    ADD_FAILURE() << "no free spot on piece " << p->getInt("num");
    return {p->x, p->y};
  }

  // Touch, move in a few frames, release: the piece's centre ends where `to` says.
  void drag(int k, Point to, bool release = true) {
    auto p = piece(k);
    const Point g = grip(p);
    const Point d{to.x - p->x, to.y - p->y};
    h.drag(g.x, g.y, g.x + d.x, g.y + d.y, 4, release);
  }
  void tap(int k) {
    const Point g = grip(piece(k));
    h.tap(g.x, g.y);
  }
  // Turns piece k upright with quick taps, the first of them after a pause so it only
  // starts the series.
  void turnUpright(int k) {
    const int turns = (5 - piece(k)->getInt("direction")) % 4;
    if (turns == 0) return;
    h.advance(450);
    tap(k);
    for (int i = 0; i < turns; ++i) {
      h.advance(100);
      tap(k);
    }
    h.advance(500);
  }
  // Every piece upright and into its own field, 450 ms between drops so no release is
  // taken for a double tap. Returns the time of the last release.
  engine::Ms solve(int leaveOut = 0) {
    engine::Ms last = 0;
    for (int k = 1; k <= pieceCount(); ++k) {
      if (k == leaveOut) continue;
      turnUpright(k);
      h.advance(450);
      drag(k, designField(variant, k));
      last = h.e().now();
    }
    h.advance(200);
    return last;
  }

  // Grabs the exit knob where nothing covers it (balloons may) and pulls it left until
  // its left edge is at knobX.
  void pullKnobTo(float knobX, bool release = false) {
    auto knob = h.image("slider.png");
    for (float y = knob->y + 16; y < knob->y + 32; y += 4)
      for (float x = knob->x + 32; x < knob->x + 64; x += 4)
        if (auto hits = h.e().input().hitTest({x, y}); !hits.empty() && hits.front() == knob) {
          h.drag(x, y, knobX + (x - knob->x), y, 6, release);
          return;
        }
    ADD_FAILURE() << "the knob is covered";
  }

  int variant;
  Harness h;
  engine::Ms entered = 0;

 private:
  static engine::HeadlessOptions headless(const PuzzleOptions& p) {
    engine::HeadlessOptions o;
    o.render = p.render;
    o.screenWidth = p.screenWidth;
    o.screenHeight = p.screenHeight;
    return o;
  }
};

}  // namespace tilly::testing
