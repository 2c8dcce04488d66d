#include "game/puzzle/puzzle.hpp"
#include "game/shared/backdrop_picture.hpp"

#include <optional>

#include "engine/display/stage.hpp"
#include "engine/input/touch.hpp"
#include "engine/loop/engine.hpp"
#include "engine/physics/world.hpp"
#include "game/puzzle/board.hpp"
#include "game/puzzle/controls.hpp"
#include "game/puzzle/reward.hpp"
#include "game/puzzle/sounds.hpp"
#include "game/puzzle/variants.hpp"

namespace tilly {
namespace {

using namespace tilly::puzzle;

// The picture the tiles are cut from and the hint's whole picture.
struct Pictures {
  std::string tiles, goal;
};

// levelVar names the motif, 1 to 10, or 10 + k the child's k-th own picture the menu
// showed; a missing or stray value shows the first motif.
int levelOrFirst(const Game& game, std::optional<int> level) {
  const int most = 10 + static_cast<int>(game.ownShown.size());
  return level && *level >= 1 && *level <= most ? *level : 1;
}

Pictures picturesOf(const Game& game, int level) {
  if (level > 10) {
    // The hint shows the child's own picture whole: the tiles' picture at half its size.
    const auto& own = game.ownShown[static_cast<size_t>(level - 11)];
    return {own.picture, own.picture};
  }
  const std::string motif = "motive_" + std::to_string(level);
  return {motif + ".jpg", motif + "_goal.jpg"};
}

// One visit of a puzzle: everything a visit builds, dropped as a whole when it ends.
struct Visit {
  std::shared_ptr<engine::Image> background, goal;
  std::optional<Reward> reward;
  std::optional<PuzzleBoard> board;
  std::optional<PuzzleControls> controls;
  int exitStart = 1;  // 2 once the slider has started the leave
};

class PuzzleScene : public engine::Scene {
 public:
  PuzzleScene(Game& game, int variant) : game_(game), variant_(puzzleVariant(variant)) {}

  void enter(engine::Group& view) override {
    game_.scenes().purgeScene("slidemenu");
    game_.e.physics().start();
    game_.e.physics().setGravity(0, -5);  // only the reward's stars feel it

    visit_ = std::make_unique<Visit>();
    auto& v = *visit_;
    auto& d = game_.display();
    const float cx = game_.stage().contentWidth() / 2, cy = game_.stage().contentHeight() / 2;
    const auto pictures = picturesOf(game_, levelVarOrFirst());

    v.background = newBackdrop(d, &view, "bg1@2x.jpg", 570, 360);
    v.background->x = cx;
    v.background->y = cy;

    v.goal = d.newImage(&view, pictures.goal, kBoardSize, kBoardSize);
    v.goal->x = cx;
    v.goal->y = cy;
    v.goal->alpha = 0;
    v.goal->setField("isActive", false);

    v.reward.emplace(game_, view, sounds_, variant_.starBursts,
                     [this](engine::Effect effect, engine::Ms time) { leave(effect, time); });
    v.exitStart = 1;

    sounds_.loadAndStartMusic(game_);

    v.board.emplace(game_, view, variant_, sounds_,
                    PuzzleBoard::Hooks{.raiseControls =
                                           [this] {
                                             if (visit_ && visit_->controls)
                                               visit_->controls->raise();
                                           },
                                       .onSolved = [this] { solved(); },
                                       .controlBoxes =
                                           [this] {
                                             return visit_ && visit_->controls
                                                        ? visit_->controls->boxes()
                                                        : std::vector<engine::Box>{};
                                           }});
    // Pieces come turned only when the menu said so in plain words: rotation on.
    const auto rot = game_.scenes().rotvalue;
    v.board->build(pictures.tiles, rot.has_value() && *rot);

    v.controls.emplace(game_, view, sounds_, v.goal, [this] { slidOut(); });
    v.board->deal();
    v.controls->scheduleFadeIn();
  }

  void exit(engine::Group&) override {
    auto& audio = game_.e.audio();
    audio.stopAll();
    sounds_.releaseMusic(audio);
    if (!visit_) return;
    auto& v = *visit_;
    v.reward->cancelTimers();
    v.reward->cancelGravityRamp();
    v.controls->detachHint();
    v.reward->removeBalloons();
    v.reward->removeStars();
    game_.e.input().releaseFocus();
    v.controls->detachKnob();
  }

  void destroy(engine::Group&) override {
    game_.e.audio().stopAll();
    sounds_.releaseAll(game_.e.audio());
    visit_.reset();
  }

 private:
  int levelVarOrFirst() const { return levelOrFirst(game_, game_.scenes().levelVar); }

  void solved() {
    visit_->controls->detachHint();
    visit_->reward->start();
  }

  void slidOut() {
    auto& v = *visit_;
    if (v.exitStart != 1) return;
    v.exitStart = 2;
    v.board->detachPieces();
    leave(engine::Effect::None, 0);
  }

  // The one way out, by the slider or at the end of the reward.
  void leave(engine::Effect effect, engine::Ms time) {
    auto& v = *visit_;
    v.reward->cancelTimers();
    v.controls->detachHint();
    v.reward->removeBalloons();
    game_.e.input().releaseFocus();
    v.controls->detachKnob();
    game_.scenes().gotoScene("slidemenu_dummy", effect, time);
  }

  Game& game_;
  const PuzzleVariant& variant_;
  PuzzleSounds sounds_;
  std::unique_ptr<Visit> visit_;
};

}  // namespace

void readAheadPuzzle(Game& game, int level) {
  const auto pictures = picturesOf(game, levelOrFirst(game, level));
  auto& d = game.display();
  // The largest first: the build waits for the last one read.
  d.preloadPicture(pictures.tiles);
  for (const char* file : {"overlay.png", "bg1@2x.jpg"}) d.preloadPicture(file);
  if (pictures.goal != pictures.tiles) d.preloadPicture(pictures.goal);
  for (const char* file : {"piecebg.png", "sliderbg.png"}) d.preloadPicture(file);
}

std::unique_ptr<engine::Scene> makePuzzle(Game& game, int variant) {
  return std::make_unique<PuzzleScene>(game, variant);
}

}  // namespace tilly
