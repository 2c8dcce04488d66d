#include "game/slidemenu/slidemenu.hpp"

#include "engine/core/log.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/more_games/more_games_badge.hpp"
#include "game/slidemenu/carousel.hpp"
#include "game/slidemenu/menu_visit.hpp"
#include "game/slidemenu/sky.hpp"

namespace tilly {
namespace {

class SlideMenu : public engine::Scene {
 public:
  explicit SlideMenu(Game& game) : game_(game), moreGames_(game) {}

  // The whole menu is built here, anew on every entry: the scenes that may have been
  // visited are purged first, so nothing of a puzzle or the book lingers behind it.
  void willEnter(engine::Group& view) override {
    engine::log::console("slidemenu: will enter");
    auto& scenes = game_.scenes();
    for (const char* name : {"logoscreen", "slidemenu_dummy", "puzzle_1", "puzzle_2", "puzzle_3",
                             "coloringbook.drawing"})
      scenes.purgeScene(name);
    visit_ = std::make_unique<MenuVisit>(game_, view);
    visit_->build();
    if (game_.parents.promotion) moreGames_.showwerbung(view);
  }

  void enter(engine::Group&) override { engine::log::console("slidemenu: enter"); }

  // A visit may already be gone here: the bounce scene purges the menu while changing
  // away from it.
  void exit(engine::Group&) override {
    engine::log::console("slidemenu: exit");
    if (visit_) visit_->exit();
  }

  void destroy(engine::Group&) override {
    engine::log::console("slidemenu: destroy");
    if (!visit_) return;
    game_.e.audio().stopAll();
    moreGames_.deletewerbung();
    visit_->destroy();
    visit_.reset();
    game_.services().requestMemoryTrim(1);
  }

 private:
  Game& game_;
  MoreGamesBadge moreGames_;  // the badge module, loaded with the menu
  std::unique_ptr<MenuVisit> visit_;
};

}  // namespace

void readAheadMenu(Game& game) {
  // The largest first: the build waits for the last one read.
  auto& d = game.display();
  d.preloadPicture("chooselevelbg.png");
  Carousel::readAhead(game);
  d.preloadPicture(skyForHour(game.services().localTime().hour));
  for (const char* file : {"cloud01.png", "cloud02.png"}) d.preloadPicture(file);
  if (game.parents.promotion) d.preloadPicture(MoreGamesBadge::kIconSheet);
}

std::unique_ptr<engine::Scene> makeSlideMenu(Game& game) {
  return std::make_unique<SlideMenu>(game);
}

}  // namespace tilly
