#include "game/coloringbook/saving.hpp"

#include "engine/core/log.hpp"

namespace tilly::coloring {

namespace {

void tell(Game& game, const std::string& message) { game.services().showAlert({"Alert", message, {"OK"}, [](int) {}}); }

}  // namespace

void saveDrawing(Game& game, Board& board, const std::function<void()>& click) {
  auto& strokes = board.strokes();
  if (strokes->empty()) {
    tell(game, "There's nothing drawn to save!");
    return;
  }

  auto& stage = game.stage();
  const float ox = stage.screenOriginX(), oy = stage.screenOriginY();
  const float w = stage.viewableContentWidth(), h = stage.viewableContentHeight();

  // The capture draws one group alone: strokes and line art go into it together, over
  // white, so the picture is the drawing on paper and not on nothing. The backing lies
  // below the paint and not in it, so the layer's kept picture still shows the paint.
  auto picture = game.display().newGroup(nullptr);
  auto backing = game.display().newRect(picture.get(), 0, 0, w, h);
  backing->anchorX = 0;
  backing->anchorY = 0;
  backing->x = ox;
  backing->y = oy;
  backing->setFillColor(255, 255, 255);
  picture->insert(strokes);
  picture->insert(board.lineArt());
  click();
  auto pixels = game.e.capture(*picture, ox, oy, w, h);
  engine::SaveResult saved;
  if (pixels) {
    saved = game.services().savePicture(*pixels);
  } else {
    saved.why = "the drawing could not be captured";
  }

  board.restoreLayers();
  picture->removeSelf();

  if (saved.ok) {
    tell(game, "Your drawing was saved to your devices photo library!");
  } else {
    // Never claim a picture is kept when it is not.
    engine::log::warn("coloringbook: saving the drawing failed: " + saved.why);
    tell(game, "Your drawing could not be saved.");
  }
}

}  // namespace tilly::coloring
