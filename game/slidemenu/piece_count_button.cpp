/*
 * Keeps three pictures stacked in one corner and shows the one that matches the scene manager's
 * `piecenum`, which holds the choice itself. make() fades that picture in, and the end of the fade
 * calls arm(), which lets touches through to touched(). A finished touch steps `piecenum` on, then
 * moves the visible picture, the `on` fields and the touch target along with it.
 */
#include "game/slidemenu/piece_count_button.hpp"
#include "engine/anim/easing.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/scene/scene_manager.hpp"

#include <string>

namespace tilly {
namespace {
constexpr std::array<int, 3> kCounts = {4, 9, 16};
}  // namespace

PieceCountButton::PieceCountButton(Game& game, engine::Group& view, const MenuSounds& sounds)
    : game_(game),
      view_(view),
      sounds_(sounds),
      arming_([this](engine::DisplayObject&, const engine::TouchEvent& event) {
        return touched(event);
      }) {}

int PieceCountButton::indexFor(std::optional<int> piecenum) {
  if (piecenum == 9) return 1;
  if (piecenum == 16) return 2;
  return 0;
}

void PieceCountButton::make() {
  const auto& stage = game_.stage();
  for (int i = 0; i < 3; ++i) {
    auto& picture = pictures_[i] =
        game_.display().newImage(&view_, "piecebutton" + std::to_string(i + 1) + ".png", 88, 79);
    // Measured from the visible edge, not the content's: with content 480 wide and an origin of
    // -40, x is 480 + 40 - 48 = 472.
    picture->x = stage.contentWidth() - stage.screenOriginX() - 48;
    picture->y = stage.screenOriginY() + 45;
    game_.stage().pin(picture, engine::Stage::Edge::Far, engine::Stage::Edge::Near);
    picture->alpha = 0;
    picture->setField("on", false);
  }
  const auto piecenum = game_.scenes().piecenum;
  const bool unset = !piecenum.has_value();
  // A run's first menu starts at the grown-ups' choice (4 unless they chose otherwise).
  const int index = indexFor(piecenum.value_or(game_.parents.pieces));
  // The suffix 4 marks a count not yet chosen, whichever picture fades in; a chosen 16 gives index
  // 2 and the suffix 3.
  const std::string name = "showpiecenumbutton" + std::to_string(unset ? 4 : index + 1);
  game_.transitionStash[name] = game_.e.tweens().to(
      pictures_[index], {.time = 200,
                         .delay = 1000,
                         .ease = engine::Ease::OutExpo,
                         .alpha = 1,
                         .onComplete = [this, index, unset] { arm(index, unset); }});
}

void PieceCountButton::arm(int index, bool wasUnset) {
  for (int i = 0; i < 3; ++i) pictures_[i]->setField("on", i == index);
  arming_.setTarget(pictures_[index]);
  arming_.arm();
  // Written only now: until the fade ends `piecenum` stays empty, and a launch falls back on the
  // grown-ups' count.
  if (wasUnset) game_.scenes().piecenum = kCounts[index];
}

void PieceCountButton::show(int index) {
  for (int i = 0; i < 3; ++i) {
    pictures_[i]->alpha = i == index ? 1.f : 0.f;
    pictures_[i]->setField("on", i == index);
  }
}

bool PieceCountButton::touched(const engine::TouchEvent& event) {
  auto& scenes = game_.scenes();
  const int current = indexFor(scenes.piecenum);
  game_.e.input().setFocus(pictures_[current]);
  for (int i = 0; i < 3; ++i) pictures_[i]->setField("on", i == current);
  if (event.phase == engine::Phase::Ended || event.phase == engine::Phase::Cancelled) {
    game_.e.audio().play(sounds_.click);
    game_.e.input().releaseFocus();
    // Wraps round: from 16, index 2, (2 + 1) % 3 gives 0, which is 4 pieces.
    const int next = (current + 1) % 3;
    scenes.piecenum = kCounts[next];
    show(next);
    arming_.setTarget(pictures_[next]);
  }
  return true;
}

void PieceCountButton::remove() {
  for (auto& picture : pictures_) {
    Game::remove(picture);
    picture.reset();
  }
  arming_.setTarget(nullptr);
}

}  // namespace tilly
