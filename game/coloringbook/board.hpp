// The drawing board: a white canvas over the visible screen, the strokes the child paints,
// the motif's line art multiplied over them, and the control bar with its tools.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/core/lifetime.hpp"
#include "engine/display/object.hpp"
#include "engine/display/paint_layer.hpp"
#include "engine/widget/slider.hpp"
#include "game/coloringbook/bar_slide.hpp"
#include "game/coloringbook/control_bar.hpp"
#include "game/coloringbook/history.hpp"
#include "game/coloringbook/painting.hpp"
#include "game/coloringbook/tools.hpp"
#include "game/shared/game.hpp"

namespace tilly::colouring {

class Board {
 public:
  // Makes the four layers in `view`, bottom to top: canvas, strokes, line art, control bar.
  // `click` plays the scene's click sound.
  Board(Game& game, engine::Group& view, engine::SliderLook look, std::function<void()> click);
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // Fills the layers with the start state: brush, colour 2, width 22, the bar shown.
  void build();
  // From now on a touch on the canvas paints.
  void enablePainting();

  // Puts motif n's line art (1..12) into the line-art layer.
  void setLineArt(int motif);
  // Lays the paint kept of page `motif` (0 for free drawing) on the empty board; from now
  // on every stroke, fill, clear and take-back keeps the page anew.
  void openPage(int motif);
  // Keeps the page as it is now, when it has changed since it was last kept.
  void keepPage();

  const std::shared_ptr<engine::PaintLayer>& strokes() const { return strokes_; }
  const std::shared_ptr<engine::Group>& lineArt() const { return lineArt_; }
  // Puts strokes and line art back right above the canvas, after saving took them away.
  void restoreLayers();

  engine::Image& exitButton() { return *bar().exitButton; }
  engine::Image& saveButton() { return *bar().saveButton; }
  const History& history() const { return history_; }
  const ToolBox& tools() const { return tools_; }

  // Stops the bar's slide and fades (the scene is being left).
  void cancel();

 private:
  ControlBar& bar() { return *controls_; }
  void paintTouch(const engine::TouchEvent& ev);
  void chooseTool(Tool tool);
  void pickColour(int index);
  void slide(int position);
  void askToClear();
  // The bucket: fills the region under content point p with the current colour.
  void pour(engine::Point p);
  void undo();
  void countSteps() { game_.undoSteps = history_.steps(); }
  // Shows the tool state: button alphas, slider and preview.
  void showTools();
  void showPreview();

  Game& game_;
  engine::Group& view_;
  engine::SliderLook look_;
  std::function<void()> click_;
  std::shared_ptr<engine::Rect> canvas_;
  std::shared_ptr<engine::Group> canvasLayer_, lineArt_, barLayer_;
  std::shared_ptr<engine::PaintLayer> strokes_;
  std::unique_ptr<ControlBar> controls_;
  std::unique_ptr<BarSlide> slide_;
  std::unique_ptr<Painter> painter_;
  ToolBox tools_;
  History history_;
  // The page being painted ("" before one is opened) and what of it was kept last.
  std::string page_;
  size_t keptCount_ = 0;
  uint64_t keptStamp_ = 0;
  // Alert answers may come after the board is gone: they run only while it lives.
  engine::Lifetime lifetime_;
};

}  // namespace tilly::colouring
