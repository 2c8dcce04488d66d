#include "game/shared/logoscreen.hpp"
#include "game/shared/backdrop_picture.hpp"

#include <string>

#include "engine/anim/easing.hpp"
#include "engine/anim/timer.hpp"
#include "engine/anim/tween.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/settings.hpp"

namespace tilly {
namespace {

using engine::Ease;
using engine::Effect;
using engine::Phase;

constexpr engine::Ms kStartDelay = 1000;   // touches are ignored before this
constexpr engine::Ms kLeaveDelay = 8600;   // on to the menu without a touch
constexpr engine::Ms kTapInterval = 1300;  // one double tap and quarter turn each
constexpr int kTaps = 4;
constexpr engine::Ms kMenuFade = 900;

class LogoScreen : public engine::Scene {
 public:
  explicit LogoScreen(Game& game) : game_(game) {}

  void create(engine::Group& view) override {
    auto& d = game_.display();
    const float cx = game_.stage().contentWidth() / 2, cy = game_.stage().contentHeight() / 2;
    family_ = newBackdrop(d, &view, "wimbloscreen.jpg", 480, 320);
    place(family_, cx, cy);
    maker_ = newBackdrop(d, &view, "zanduscreen.jpg", 480, 320);
    place(maker_, cx, cy);
    piece_ = d.newImage(&view, "zandupiece.png", 193, 193);
    place(piece_, cx, cy);
    piece_->alpha = 0;
    hand_ = d.newImage(&view, "hand.png", 64, 64);
    place(hand_, cx + 86, cy + 86);
    hand_->alpha = 0;
    hand_->rotation = -45;

    game_.services().analyticsStart(std::string(settings::kAnalyticsKey));
    game_.services().analyticsLog("User started the game");
  }

  void enter(engine::Group& view) override {
    engine::log::console("logoscreen: enter");
    jingle_ = game_.e.audio().load("sounds/Audiologo.mp3");
    game_.e.audio().play(jingle_);
    turn_ = 0;
    startTimer_ = game_.e.timers().after(kStartDelay, [this] { start(); });

    const auto& stage = game_.stage();
    badge_ = game_.display().newImage(&view, "colorad.png", 224, 170);
    badge_->anchorX = badge_->anchorY = 1;  // pinned by its bottom-right corner
    badge_->xScale = badge_->yScale = 0.75f;
    badge_->x = stage.contentWidth() - stage.screenOriginX();
    badge_->y = stage.contentHeight() - stage.screenOriginY();
    game_.stage().pin(badge_, engine::Stage::Edge::Far, engine::Stage::Edge::Far);

    leaveTimer_ = game_.e.timers().after(kLeaveDelay, [this] { leave(); });
    // The menu comes next, after a few seconds or at the first touch from 1 s on.
    game_.readAheadFor("slidemenu");
  }

  void exit(engine::Group&) override {
    engine::log::console("logoscreen: exit");
    game_.e.audio().stopAll();
    game_.e.audio().release(jingle_);
    detachTouches();
    Game::cancel(startTimer_);
    Game::cancel(leaveTimer_);
    Game::cancel(tapTimer_);
    game_.cancelAllTransitions();
    game_.cancelAllTimers();
    game_.services().requestMemoryTrim(1);
  }

  void destroy(engine::Group&) override {
    engine::log::console("logoscreen: destroy");
    for (auto* object : {&maker_, &family_, &piece_, &hand_, &badge_}) {
      Game::remove(*object);
      object->reset();
    }
  }

 private:
  static void place(const engine::ObjectRef& object, float x, float y) {
    object->x = x;
    object->y = y;
  }

  // From 1 s on a touch on the piece or on the family picture (the maker picture above it
  // has no handler, so touches pass through it) leaves at once.
  void start() {
    auto leaveOnTouch = [this](engine::DisplayObject&, const engine::TouchEvent& ev) {
      if (ev.phase == Phase::Began) leave();
      return true;
    };
    piece_->setTouchHandler(leaveOnTouch);
    family_->setTouchHandler(leaveOnTouch);
    game_.transitionStash["blendinpiece"] = game_.e.tweens().to(
        piece_, {.time = 900, .alpha = 1, .onComplete = [this] { showHand(); }});
  }

  void showHand() {
    maker_->alpha = 0;
    game_.transitionStash["blendinhand"] = game_.e.tweens().to(hand_, {.time = 400, .alpha = 1});
    tapTimer_ = game_.e.timers().after(
        kTapInterval, [this] { tapAndTurn(); }, kTaps);
  }

  // The hand taps twice (460 ms), then the piece turns a quarter further in 560 ms.
  void tapAndTurn() {
    turn_ += 90;
    const float cx = game_.stage().contentWidth() / 2, cy = game_.stage().contentHeight() / 2;
    auto& tweens = game_.e.tweens();
    auto& stash = game_.transitionStash;
    auto handTo = [this, cx, cy](float offset, engine::Ms time, std::function<void()> then) {
      return game_.e.tweens().to(hand_, {.time = time,
                                         .x = cx + offset,
                                         .y = cy + offset,
                                         .alpha = 1,
                                         .onComplete = std::move(then)});
    };
    stash["movehand1"] = handTo(64, 100, [this, handTo] {
      game_.transitionStash["movehandnow2"] = handTo(84, 130, [this, handTo] {
        game_.transitionStash["movehandnow3"] = handTo(64, 100, [this, handTo] {
          game_.transitionStash["movehandnow4"] = handTo(84, 130, nullptr);
        });
      });
    });
    stash["rotit"] = tweens.to(piece_, {.time = 560, .delay = 460, .rotation = turn_});
  }

  // Leaves once: the touch and the leave timer both end here, and whichever comes first
  // takes the other away, so the menu is entered only once.
  void leave() {
    detachTouches();
    Game::cancel(leaveTimer_);
    game_.scenes().gotoScene("slidemenu", Effect::Fade, kMenuFade);
  }

  void detachTouches() {
    if (piece_) piece_->clearTouchHandler();
    if (family_) family_->clearTouchHandler();
  }

  Game& game_;
  engine::ObjectRef maker_, family_, piece_, hand_, badge_;
  engine::Sound jingle_;
  engine::Handle startTimer_, leaveTimer_, tapTimer_;
  float turn_ = 0;
};

}  // namespace

std::unique_ptr<engine::Scene> makeLogoScreen(Game& game) {
  return std::make_unique<LogoScreen>(game);
}

}  // namespace tilly
