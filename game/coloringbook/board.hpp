// The drawing board: a white canvas over the visible screen, the strokes the child paints,
// the motif's line art multiplied over them, and the control bar with its tools.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

class PageMirror;

class Board {
 public:
  // The marks laid on in one frame while a page is replayed: what SDL's software renderer
  // draws at 960 x 640 in about 10 ms (brush dots and segments, about 3.5 us each).
  static constexpr size_t kReplayMarksPerFrame = 3000;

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
  // Keeps the page and, when a frame has drawn all of it, its picture: the page is left.
  void leavePage();
  // The page's marks are still being laid on a frame at a time (its picture could not be
  // used): nothing paints, pours, clears or saves until they are all there.
  bool replaying() const { return replayed_ < replay_.size(); }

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
  // Opens the page from its picture; false when the picture is missing, of another
  // record or screen, or damaged (said once).
  bool openFromPicture(const std::string& record, size_t marks);
  // Lays the next of the marks being replayed on the layer, as many as one frame draws.
  void replaySome();
  // Hands the renderer's picture of the layer to the services' worker, when it shows the
  // page as last kept and that picture is not kept yet.
  void keepPicture();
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
  // The hash of the record last handed over, once the worker has made it: a picture is
  // kept only as the picture of one record.
  struct KeptRecord {
    std::atomic<bool> made{false};
    std::atomic<uint64_t> hash{0};
  };
  std::shared_ptr<KeptRecord> keptRecord_;
  // The page's marks as the worker holds them, to make its records from.
  std::shared_ptr<PageMirror> mirror_;
  // The marks the picture kept last shows (count 0: none yet).
  size_t picturedCount_ = 0;
  uint64_t picturedStamp_ = 0;
  engine::Handle pictureTimer_, replayFrames_;
  // A page whose picture could not be used, laid on a frame at a time.
  std::vector<engine::StrokeMark> replay_;
  size_t replayed_ = 0;
  // Alert answers may come after the board is gone: they run only while it lives.
  engine::Lifetime lifetime_;
};

}  // namespace tilly::colouring
