#include "game/shared/menu_rebuild.hpp"

#include "engine/core/log.hpp"
#include "engine/display/stage.hpp"
#include "engine/scene/scene_manager.hpp"

namespace tilly {
namespace {

// Builds nothing: entering it purges the menu and the puzzles, so the change straight on
// to the menu builds the menu afresh and it restores its choices from the hand-over record.
class MenuRebuild : public engine::Scene {
 public:
  explicit MenuRebuild(Game& game) : game_(game) {
    // From the first return to the menu on, a light blue shows where no picture covers.
    game_.stage().background = engine::Colour{34, 168, 255, 255};
  }

  void create(engine::Group&) override { game_.scenes().purgeScene("slidemenu"); }

  void enter(engine::Group&) override {
    engine::log::console("slidemenu_dummy: enter, back to the menu");
    auto& scenes = game_.scenes();
    for (const char* name : {"logoscreen", "slidemenu", "puzzle_1", "puzzle_2", "puzzle_3"})
      scenes.purgeScene(name);
    scenes.gotoScene("slidemenu", engine::Effect::None, 0);
  }

  void exit(engine::Group&) override { engine::log::console("slidemenu_dummy: exit"); }
  void destroy(engine::Group&) override { engine::log::console("slidemenu_dummy: destroy"); }

 private:
  Game& game_;
};

}  // namespace

std::unique_ptr<engine::Scene> makeMenuRebuild(Game& game) {
  return std::make_unique<MenuRebuild>(game);
}

}  // namespace tilly
