#include "game/shared/texts.hpp"
#include "game/coloringbook/drawing.hpp"

#include <functional>
#include <memory>

#include "engine/anim/timer.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/slider.hpp"
#include "game/coloringbook/board.hpp"
#include "game/coloringbook/menu.hpp"
#include "game/coloringbook/press.hpp"
#include "game/coloringbook/saving.hpp"

namespace tilly {
namespace {

using colouring::Board;
using colouring::ColouringMenu;

// Drops every touch handler below a group: a scene that is being left reacts to nothing.
void clearTouchHandlers(engine::DisplayObject& object) {
  object.clearTouchHandler();
  if (object.kind() != engine::Kind::Group) return;
  const auto& group = static_cast<engine::Group&>(object);
  if (group.handlersBelow() == 0) return;
  for (const auto& child : group.children()) clearTouchHandlers(*child);
}

class ColouringBookDrawing : public engine::Scene {
 public:
  // The slider's look is chosen once, when the colouring book is first loaded.
  explicit ColouringBookDrawing(Game& game)
      : game_(game), sliderLook_(engine::sliderLookFor(game.services().osVersion())) {}

  ~ColouringBookDrawing() override { stopEverything(); }

  void willEnter(engine::Group& view) override {
    engine::log::console("coloringbook: will enter");
    // Every visit builds the book anew; a view that was not purged is emptied first, so no
    // control of an earlier visit outlives the board it belonged to.
    menu_.reset();
    board_.reset();
    while (view.numChildren() > 0) view.child(view.numChildren() - 1)->removeSelf();
    view_ = &view;
    leaving_ = false;
    tune_ = game_.e.audio().load("sounds/Ingame.mp3");
    game_.e.audio().play(tune_);

    auto click = [this](std::function<void()> then) { playClick(std::move(then)); };
    board_ = std::make_unique<Board>(game_, view, sliderLook_, [click] { click(nullptr); });
    click_ = game_.e.audio().load("clicksound.wav");
    menu_ = std::make_unique<ColouringMenu>(
        game_, view,
        ColouringMenu::Actions{click,
                               [this](int motif) {
                                 board_->setLineArt(motif);
                                 board_->openPage(motif);
                               },
                               [this] { leave(); }, [this] { board_->openPage(0); }});
    board_->build();
    exitButton().setField("active", false);
    colouring::onDimmedRelease(game_, board_->saveButton(), [this] {
      colouring::saveDrawing(game_, *board_, [this] { playClick(nullptr); });
    });
    paintingDelay_ = game_.e.timers().after(400, [this] {
      if (board_) board_->enablePainting();
    });
  }

  void enter(engine::Group&) override {
    engine::log::console("coloringbook: enter");
    // Every other scene goes, modules and all, so each comes back fresh.
    game_.scenes().removeAll();
    menu_->startBackFadeIn();
    colouring::onRelease(game_, exitButton(), [this] { askToLeave(); });
  }

  void exit(engine::Group& view) override {
    engine::log::console("coloringbook: exit");
    game_.e.audio().stopAll();
    game_.e.audio().release(tune_);
    game_.e.audio().release(click_);
    // A stroke still under the finger when the book is left is kept with the rest.
    if (board_) board_->leavePage();
    stopEverything();
    clearTouchHandlers(view);
    game_.e.input().releaseFocus();
  }

  void destroy(engine::Group&) override {
    engine::log::console("coloringbook: destroy");
    // The purge takes the view with the board and the menu; drop what points into it.
    menu_.reset();
    board_.reset();
    game_.undoSteps = 0;
    view_ = nullptr;
  }

 private:
  engine::Image& exitButton() { return board_->exitButton(); }

  void playClick(std::function<void()> then) {
    // Without a playable click the way on must not hang on a sound that never ends.
    if (!click_) {
      if (then) then();
      return;
    }
    game_.e.audio().play(click_, std::move(then));
  }

  void askToLeave() {
    auto& button = exitButton();
    if (button.getBool("active")) return;
    button.setField("active", true);
    playClick(nullptr);
    game_.services().showAlert(
        {texts::say(game_, texts::kWarningTitle),
         texts::say(game_, texts::kLeaveQuestion),
         {texts::say(game_, texts::kOk), texts::say(game_, texts::kCancel)},
         lifetime_.guard([this](int pressed) {
           if (!board_) return;
           if (pressed == 1) {
             leave();
           } else {
             exitButton().setField("active", false);
           }
         }),
         // Leaving keeps the page, so going on is the happy answer and staying the grey one.
         {engine::AnswerLook::Yes, engine::AnswerLook::No}});
  }

  void leave() {
    if (leaving_) return;
    leaving_ = true;
    // Kept while the page is still on the screen, so its picture is kept with it.
    if (board_) board_->leavePage();
    // Nothing on the board or the menu reacts while the fade to the main menu runs.
    if (view_) {
      auto shield = game_.display().newRect(view_, 0, 0, 1, 1);
      auto& stage = game_.stage();
      shield->anchorX = 0;
      shield->anchorY = 0;
      stage.pinCover(shield);
      shield->alpha = 0.01f;
      colouring::catchTouches(*shield);
    }
    game_.scenes().gotoScene("slidemenu_dummy", engine::Effect::Fade, 300);
  }

  void stopEverything() {
    paintingDelay_.cancel();
    if (menu_) menu_->cancel();
    if (board_) board_->cancel();
  }

  Game& game_;
  const engine::SliderLook sliderLook_;
  engine::Group* view_ = nullptr;  // while the scene has its view
  engine::Sound tune_, click_;
  std::unique_ptr<Board> board_;
  std::unique_ptr<ColouringMenu> menu_;
  engine::Handle paintingDelay_;
  bool leaving_ = false;
  engine::Lifetime lifetime_;  // the alert's answer may come after the scene has gone
};

}  // namespace

std::unique_ptr<engine::Scene> makeColoringBookDrawing(Game& game) {
  return std::make_unique<ColouringBookDrawing>(game);
}

}  // namespace tilly
