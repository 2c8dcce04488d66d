// The menu on the headless game, entered straight (no logo first), with stand-ins for the
// scenes it leaves to, so the menu's tests see where it goes and when, and nothing else.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/shared/choices.hpp"
#include "tests/support/harness.hpp"
#include "engine/scene/scene_manager.hpp"

namespace tilly::testing {

// A scene that only notes when a change into it began (its will-enter).
class Destination : public engine::Scene {
 public:
  Destination(engine::Engine& e, std::vector<engine::Ms>& starts) : e_(e), starts_(starts) {}
  void willEnter(engine::Group&) override { starts_.push_back(e_.now()); }

 private:
  engine::Engine& e_;
  std::vector<engine::Ms>& starts_;
};

inline engine::HeadlessOptions logicOnly() {
  engine::HeadlessOptions o;
  o.render = false;
  return o;
}
// Masks need pictures: tests of mask-tested touches draw.
inline engine::HeadlessOptions drawn() { return {}; }

struct MenuRun {
  static constexpr float kCentreX = 240, kCentreY = 160;
  static constexpr engine::Point kPieceButton{432, 45};
  static constexpr engine::Point kRotationButton{48, 275};
  static constexpr engine::Point kBookButton{52, 180.5f};

  explicit MenuRun(engine::HeadlessOptions options = logicOnly(), uint64_t seed = 1,
                   bool standIns = true)
      : h(std::move(options), seed, false) {
    // As the start-up sets it.
    h.game().scenes().purgeOnSceneChange = true;
    // A parent who has rated already: no prompt covers the menu unless a test asks for it.
    h.game().rated = 1;
    applyKeptSettings(h.game());
    if (standIns)
      for (const char* name : {"puzzle_1", "puzzle_2", "puzzle_3", "coloringbook.drawing"})
        h.e().scenes().registerScene(
            name, [this, name] { return std::make_unique<Destination>(h.e(), arrivals[name]); });
    enterMenu();
  }

  // Goes to the menu with no effect; t0 is the time its will-enter ran.
  void enterMenu() {
    h.goTo("slidemenu");
    t0 = h.e().now();
  }
  // Runs the game on to `ms` after the menu's will-enter.
  void at(engine::Ms ms) { h.advance(t0 + ms - h.e().now()); }
  engine::Ms since() { return h.e().now() - t0; }

  engine::ObjectRef picture(int slot) {
    return h.image("levelbutton" + std::to_string(slot) + ".png");
  }
  engine::ObjectRef onDot(int slot) {
    for (const auto& dot : h.images("slidepoint_on.png"))
      if (dot->getInt("num") == slot) return dot;
    return nullptr;
  }
  // The slot whose picture rests at the centre (once the slide tweens have ended).
  int centredSlot() {
    for (int n = 1; n <= 11; ++n) {
      auto p = picture(n);
      if (p && std::abs(p->x - kCentreX) < 0.5f) return n;
    }
    return 0;
  }
  // A swipe across the picture on screen by dx units, one frame between moves.
  void swipe(float dx, int steps = 6) {
    h.drag(kCentreX, kCentreY, kCentreX + dx, kCentreY, steps);
  }
  void tap(engine::Point p) { h.tap(p.x, p.y); }
  size_t sounds(const std::string& file) const {
    auto all = h.sounds();
    return static_cast<size_t>(std::count(all.begin(), all.end(), file));
  }
  // The piece-count picture that shows (1 to 3), 0 when none does.
  int shownPieceButton() {
    int shown = 0;
    for (int i = 1; i <= 3; ++i) {
      auto p = h.image("piecebutton" + std::to_string(i) + ".png");
      if (p && p->alpha > 0.99f) shown = shown ? -1 : i;
    }
    return shown;
  }

  Harness h;
  engine::Ms t0 = 0;
  std::map<std::string, std::vector<engine::Ms>> arrivals;
};

}  // namespace tilly::testing
