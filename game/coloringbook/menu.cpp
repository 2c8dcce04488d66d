/*
 * Builds the colouring menu over the drawing board and runs it until the child has chosen. The
 * constructor stacks the pictures from back to front, starts the character's rise and can spread
 * the drawing of kept pages over frames. A released motif or free-drawing area sets chosen_, stops
 * the character, tells the scene through actions_ and fades the layer out; the back button sets
 * leaving_ instead. The touch handlers stay attached after a choice, so these flags and the active
 * fields shut out a second one.
 */
#include "game/coloringbook/menu.hpp"
#include "game/shared/backdrop_picture.hpp"

#include <cmath>
#include <string>

#include "engine/anim/easing.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "game/coloringbook/board.hpp"
#include "game/coloringbook/page_thumbnail.hpp"
#include "game/coloringbook/press.hpp"

namespace tilly::colouring {

namespace {

const std::string kImages = "coloringbook/images/";

struct MotifPlace {
  float width, height, x, y;  // x: centre of the top edge, y: the top edge
};

// Fixed content coordinates: the buttons sit on the hills of the menu's picture.
constexpr std::array<MotifPlace, ColouringMenu::kMotifs> kMotifPlaces = {{
    {72, 60, 141, 19},
    {55, 70, 115, 79},
    {55, 70, 420, 11},
    {72, 60, 346, 5},
    {55, 70, 347, 65},
    {72, 60, 45, 63},
    {55, 70, 53, 126},
    {72, 60, 425, 83},
    {55, 70, 443, 145},
    {72, 60, 139, 152},
    {55, 70, 210, 206},
    {72, 60, 292, 193},
}};

}  // namespace

ColouringMenu::ColouringMenu(Game& game, engine::Group& view, Actions actions)
    : game_(game), actions_(std::move(actions)) {
  auto& display = game.display();
  auto& stage = game.stage();
  const float cw = stage.contentWidth(), ch = stage.contentHeight();
  const float cx = cw / 2, cy = ch / 2;
  layer_ = display.newGroup(&view);

  auto sky = newBackdrop(display, layer_.get(), kImages + "menusky.png", 570, 360);
  sky->x = cx;
  sky->y = cy;
  catchTouches(*sky);

  character_ = display.newImage(layer_.get(), kImages + "menucharacter.png", 202, 212);
  character_->x = cx + 42;
  character_->y = 0.7f * ch;
  character_->setField("name", std::string("menuCharacter"));
  // Here active means already used: freeDrawingReleased sets it and refuses while it is set. The
  // motif buttons read the other way round, true while they may be pressed.
  character_->setField("active", false);

  auto foreground = newBackdrop(display, layer_.get(), kImages + "menuBG.png", 570, 360);
  foreground->x = cx;
  foreground->y = cy;
  catchTouches(*foreground);

  int keptShown = 0;
  for (int n = 1; n <= kMotifs; ++n) {
    const auto& place = kMotifPlaces.at(static_cast<size_t>(n - 1));
    auto button = display.newImage(layer_.get(), kImages + "motiveBtn" + std::to_string(n) + ".png",
                                   place.width, place.height);
    // The anchor is the middle of the top edge, as the table expects: motif 1, 72 by 60 at (141,
    // 19), covers x 105 to 177 and y 19 to 79.
    button->anchorX = 0.5f;
    button->anchorY = 0;
    button->x = place.x;
    button->y = place.y;
    button->setField("name", std::string("motiveButtons"));
    button->setField("id", static_cast<double>(n));
    button->setField("active", true);
    onRelease(game_, *button, [this, n] { motifReleased(n); });
    motifButtons_.at(static_cast<size_t>(n - 1)) = button;
    if (showKeptPage(game_, *layer_, *button, n, keptShown, laidLater_)) ++keptShown;
  }
  // As many marks a frame as a page opened without its picture lays.
  if (laidLater_.laySome(Board::kReplayMarksPerFrame))
    laying_ = game.e.onEnterFrame(
        [this] {
          // The first batch was laid in the constructor, so this runs only while marks remain and
          // ends itself once laySome reports none.
          if (!laidLater_.laySome(Board::kReplayMarksPerFrame)) laying_.cancel();
        },
        layer_.get());

  freeDrawing_ = display.newImage(layer_.get(), kImages + "transparentoverlay.png", 109, 112);
  freeDrawing_->x = cx - 2;
  freeDrawing_->y = 0.32f * ch - 2;
  freeDrawing_->setField("name", std::string("transparentoverlay"));
  onRelease(game_, *freeDrawing_, [this] { freeDrawingReleased(); });

  backButton_ = display.newImage(layer_.get(), kImages + "exitBtn.png", 56, 56);
  backButton_->x = stage.screenOriginX() + 30;
  backButton_->y = stage.screenOriginY() + 30;
  stage.pin(backButton_, engine::Stage::Edge::Near, engine::Stage::Edge::Near);
  backButton_->alpha = 0;
  backButton_->setField("name", std::string("backButton"));
  backButton_->setField("active", false);

  // The character rises from behind the foreground, turning a little as it comes.
  engine::TweenSpec rise;
  rise.time = 2200;
  rise.delay = 280;
  rise.ease = engine::Ease::OutCubic;
  rise.y = 0.5f * ch;
  rise.rotation = 5;
  rise.onComplete = [this] { startBreathing(); };
  rise_ = game.e.tweens().to(character_, std::move(rise));
}

ColouringMenu::~ColouringMenu() { cancel(); }

void ColouringMenu::startBreathing() {
  breathing_ = game_.e.onEnterFrame(
      [this] {
        // The small steps add up, so the scale follows a cosine: at 0.05 radians a frame one
        // breath takes about 126 frames and spans about 0.04 of scale.
        breathingPhase_ += 0.05;
        const auto swing = static_cast<float>(0.001 * std::sin(breathingPhase_));
        character_->xScale -= swing;
        character_->yScale -= swing;
      },
      character_.get());
}

void ColouringMenu::stopCharacter() {
  rise_.cancel();
  breathing_.cancel();
}

void ColouringMenu::closeMotifs() {
  for (auto& b : motifButtons_) b->setField("active", false);
}

void ColouringMenu::fadeAway() {
  engine::TweenSpec fade;
  fade.time = 1200;
  fade.delay = 100;
  fade.alpha = 0;
  fade.onComplete = [this] { layer_->isVisible = false; };
  menuFade_ = game_.e.tweens().to(layer_, std::move(fade));
}

// Needs no test of chosen_: closeMotifs clears every active field on both ways of choosing, so a
// second release stops here.
void ColouringMenu::motifReleased(int n) {
  if (leaving_ || !motifButtons_.at(static_cast<size_t>(n - 1))->getBool("active")) return;
  actions_.click(nullptr);
  chosen_ = true;
  stopCharacter();
  character_->isVisible = false;
  closeMotifs();
  // The line art is in place while the menu fades, so the motif shows through it.
  actions_.chooseMotif(n);
  fadeAway();
}

void ColouringMenu::freeDrawingReleased() {
  if (leaving_ || chosen_ || character_->getBool("active")) return;
  character_->setField("active", true);
  chosen_ = true;
  stopCharacter();
  character_->isVisible = false;
  actions_.click(nullptr);
  closeMotifs();
  // Only this action may be left empty; the others are called unchecked.
  if (actions_.freeDrawing) actions_.freeDrawing();
  fadeAway();
}

void ColouringMenu::startBackFadeIn() {
  engine::TweenSpec fadeIn;
  fadeIn.time = 300;
  fadeIn.delay = 100;
  fadeIn.alpha = 1;
  // The handler is attached only when the fade has ended, about 400 ms after the call, and not at
  // all if a page was chosen meanwhile.
  fadeIn.onComplete = [this] {
    if (!chosen_) onRelease(game_, *backButton_, [this] { backReleased(); });
  };
  backFade_ = game_.e.tweens().to(backButton_, std::move(fadeIn));
}

void ColouringMenu::backReleased() {
  if (chosen_ || leaving_ || backButton_->getBool("active")) return;
  backButton_->setField("active", true);
  leaving_ = true;
  stopCharacter();
  // Nothing has been painted yet, so no question is asked.
  actions_.click([leave = actions_.leave] { leave(); });
}

// Runs from the scene and again from the destructor, so it must bear repeating. The tweens and
// frame handlers capture this and must stop before the members go.
void ColouringMenu::cancel() {
  stopCharacter();
  backFade_.cancel();
  menuFade_.cancel();
  laying_.cancel();
}

}  // namespace tilly::colouring
