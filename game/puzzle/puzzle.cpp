#include "game/puzzle/puzzle.hpp"

namespace tilly {
namespace {

class PuzzleScene : public engine::Scene {
 public:
  PuzzleScene(Game& game, int variant) : game_(game), variant_(variant) {}

 private:
  Game& game_;
  int variant_;
};

}  // namespace

std::unique_ptr<engine::Scene> makePuzzle(Game& game, int variant) {
  return std::make_unique<PuzzleScene>(game, variant);
}

}  // namespace tilly
