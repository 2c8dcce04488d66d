#include "game/coloringbook/saving.hpp"

#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/services.hpp"
#include "game/shared/texts.hpp"

namespace tilly::colouring {

namespace {

void tell(Game& game, const std::string& message) {
  game.services().showAlert(
      {texts::say(game, texts::kAlertTitle), message, {texts::say(game, texts::kOk)}, [](int) {}});
}

// Says where the picture went, as its owner would look for it.
std::string savedMessage(Game& game, const engine::SaveResult& saved) {
  using Where = engine::SaveResult::Where;
  switch (saved.where) {
    case Where::Download:
      return texts::fill(texts::say(game, texts::kSavedAsDownload), "place", saved.place);
    case Where::Share:
      return texts::say(game, texts::kSavedToShare);
    case Where::Folder:
      break;
  }
  return texts::fill(texts::say(game, texts::kSavedInFolder), "place", saved.place);
}

}  // namespace

std::optional<engine::Pixels> captureDrawing(Game& game, Board& board) {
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
  backing->setFillColour(255, 255, 255);
  picture->insert(board.strokes());
  picture->insert(board.lineArt());
  auto pixels = game.e.capture(*picture, ox, oy, w, h);
  board.restoreLayers();
  picture->removeSelf();
  return pixels;
}

void saveDrawing(Game& game, Board& board, const std::function<void()>& click) {
  // Half a page is not saved: the rest is coming in the next frames.
  if (board.replaying()) return;
  auto& strokes = board.strokes();
  if (strokes->empty()) {
    tell(game, texts::say(game, texts::kNothingToSave));
    return;
  }

  click();
  auto pixels = captureDrawing(game, board);
  if (!pixels) {
    engine::log::warn("coloringbook: saving the drawing failed: the drawing could not be captured");
    tell(game, texts::say(game, texts::kSaveFailed));
    return;
  }

  // Written off the game thread; the alert comes once the file is there, or is not.
  game.services().savePicture(std::move(*pixels), [&game](const engine::SaveResult& saved) {
    if (saved.ok) {
      // The drawing becomes a puzzle of its own, ready when the child is back in the menu.
      game.ownPictures().refresh();
      tell(game, savedMessage(game, saved));
    } else {
      // Never claim a picture is kept when it is not.
      engine::log::warn("coloringbook: saving the drawing failed: " + saved.why);
      tell(game, texts::say(game, texts::kSaveFailed));
    }
  });
}

}  // namespace tilly::colouring
