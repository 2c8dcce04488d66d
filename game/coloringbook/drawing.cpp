#include "game/coloringbook/drawing.hpp"

namespace tilly {
namespace {

// First cut of the colouring book: a scene that builds nothing yet.
class ColoringBookDrawing : public engine::Scene {
 public:
  explicit ColoringBookDrawing(Game& game) : game_(game) {}

 private:
  Game& game_;
};

}  // namespace

std::unique_ptr<engine::Scene> makeColoringBookDrawing(Game& game) {
  return std::make_unique<ColoringBookDrawing>(game);
}

}  // namespace tilly
