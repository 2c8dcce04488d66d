#include "game/slidemenu/menu_visit.hpp"

#include "engine/anim/timer.hpp"
#include "engine/display/display.hpp"
#include "engine/display/object.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/rateapp/rateapp.hpp"

namespace tilly {
namespace {
constexpr engine::Ms kSetupDelay = 1200;  // the hand hint and the corner buttons
constexpr int kRateOdds = 8;              // one menu entry in eight asks for a rating
}  // namespace

MenuVisit::MenuVisit(Game& game, engine::Group& view)
    : game_(game),
      view_(view),
      backdrop_(game, view),
      carousel_(game, view, sounds_),
      hand_(game, view),
      rotation_(game, view, sounds_),
      book_(game, view, sounds_),
      pieces_(game, view, sounds_) {}

MenuVisit::~MenuVisit() = default;

void MenuVisit::build() {
  auto& audio = game_.e.audio();
  sounds_.load(audio);
  game_.display().loadMask("levelbutton_mask.png");
  audio.play(sounds_.music);

  backdrop_.make();
  showOwnPictures();
  carousel_.makeSlidePoints();
  carousel_.onTap = [this] { onMotifTap(); };
  carousel_.onLaunch = [this](int slot) { launch(slot); };
  carousel_.makePictures();

  hand_.make();
  handTimer_ = game_.e.timers().after(kSetupDelay, [this] { delayedSetup(); });

  book_.onOpen = [this] { openingBook(); };
  info_ = std::make_unique<InfoScreen>(
      game_, MenuControls{&view_, sounds_.click, [this] { detachButtons(); },
                          [this] { reattachButtons(); }});
}

// The child's own pictures join the carousel as they are now. A scripted run waits for
// the pictures still being made, so that it sees the same menu every time.
void MenuVisit::showOwnPictures() {
  auto& own = game_.ownPictures();
  own.setScale(game_.stage().scale());
  own.refresh();
  own.settle(game_.services().platform().waitsForSaves());
  game_.ownShown = own.list();
  std::vector<std::string> cards;
  for (const auto& picture : game_.ownShown) cards.push_back(picture.card);
  carousel_.setOwnCards(std::move(cards));
}

void MenuVisit::delayedSetup() {
  hand_.start();
  info_->setupInfoButton();
  rotation_.make(game_.scenes().rotvalue.value_or(game_.parents.rotation));
  book_.make();
  pieces_.make();
  // Switched off by a grown-up, the prompt is not even drawn for.
  if (game_.parents.ratePrompt && game_.rated == 0 && game_.random(1, kRateOdds) == 2)
    rateApp(game_).showrateapp();
}

// The parents' area is open: the option buttons rest; the motifs lie beneath it.
void MenuVisit::detachButtons() {
  rotation_.detach();
  book_.detach();
  pieces_.detach();
}

void MenuVisit::reattachButtons() {
  rotation_.reattach();
  book_.reattach();
  pieces_.reattach();
}

void MenuVisit::onMotifTap() {
  if (info_ && info_->infoButtonMade()) info_->detachInfoButton();
  if (book_.made()) book_.markBusy();
}

void MenuVisit::openingBook() {
  carousel_.removePictures();
  if (info_) info_->detachInfoButton();
  rotation_.detach();
  pieces_.detach();
}

void MenuVisit::exit() {
  if (info_) info_->menuExit();
  for (const char* name : {"showrotbutton1", "showbookbutton"})
    if (auto it = game_.transitionStash.find(name); it != game_.transitionStash.end())
      Game::cancel(it->second);
  // The 1 ms timers that would arm a button just faded in go with their fade-ins.
  for (const char* name : {"rotmetimer1", "bookcreatetimer"})
    if (auto it = game_.timerStash.find(name); it != game_.timerStash.end())
      Game::cancel(it->second);
  Game::cancel(handTimer_);
  rotation_.stopSpin();
}

// The scene has stopped every sound and taken the badge away before this.
void MenuVisit::destroy() {
  backdrop_.remove();
  if (info_) info_->menuDestroy();
  carousel_.removeSlidePoints();
  carousel_.removePictures();
  hand_.remove();
  rotation_.remove();
  book_.remove();
  pieces_.remove();
  sounds_.release(game_.e.audio());
  Game::cancel(handTimer_);
}

}  // namespace tilly
