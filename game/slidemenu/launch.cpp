// The launch: what the menu does between a tap on a motif and the change of scene.
#include "engine/anim/timer.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/slidemenu/menu_visit.hpp"

namespace tilly {
namespace {
constexpr double kLaunchDelay = 0.25;  // seconds, counted in frames: 15 at 60 a second
constexpr engine::Ms kPuzzleFade = 600;

const char* puzzleFor(std::optional<int> piecenum) {
  if (piecenum == 9) return "puzzle_2";
  if (piecenum == 16) return "puzzle_3";
  return "puzzle_1";
}
}  // namespace

void MenuVisit::launch(int slot) {
  // One launch a visit. The picture that slides in while a tapped one leaves takes taps
  // too; a second launch delay would fire while the puzzle fades in, cancel the puzzle's
  // own tweens with everyone's and ask for the scene change again.
  if (launching_) return;
  launching_ = true;
  book_.detachForGood();
  // The next scene's pictures are read while the tap's delay and the fade run.
  game_.readAheadFor(slot == carousel_.slots()
                         ? std::string("slidemenu")
                         : puzzleFor(game_.scenes().piecenum.value_or(game_.parents.pieces)),
                     slot);
  game_.timerStash[slot == carousel_.slots() ? "startthething2" : "startthething3"] =
      game_.e.frameCalls().after(kLaunchDelay, [this, slot] { fireLaunch(slot); });
}

void MenuVisit::fireLaunch(int slot) {
  carousel_.hidePictures();
  game_.e.frameCalls().cancelAll();
  game_.cancelAllTransitions();
  rotation_.stopSpin();
  auto& scenes = game_.scenes();
  if (slot == carousel_.slots()) {
    // The last picture starts the menu over; the child's choices stay as they are.
    scenes.gotoScene("slidemenu_dummy", engine::Effect::None, 0);
    return;
  }
  // Slots past the motifs are the child's own pictures: levelVar 10 + k names the k-th.
  scenes.levelVar = slot;
  // Read now, not at the tap: a change made in between is the one that counts.
  scenes.rotvalue =
      rotation_.made() ? rotation_.on() : scenes.rotvalue.value_or(game_.parents.rotation);
  scenes.gotoScene(puzzleFor(scenes.piecenum.value_or(game_.parents.pieces)), engine::Effect::Fade,
                   kPuzzleFade);
}

}  // namespace tilly
