#include "game/coloringbook/board.hpp"

#include <string>

#include "engine/input/touch.hpp"
#include "game/coloringbook/press.hpp"

namespace tilly::coloring {

Board::Board(Game& game, engine::Group& view, engine::SliderLook look, std::function<void()> click)
    : game_(game), view_(view), look_(look), click_(std::move(click)) {
  auto& display = game.display();
  canvasLayer_ = display.newGroup(&view);
  strokes_ = display.newStrokes(&view);
  lineArt_ = display.newGroup(&view);
  barLayer_ = display.newGroup(&view);
  painter_ = std::make_unique<Painter>(strokes_);
}

Board::~Board() { cancel(); }

void Board::build() {
  auto& stage = game_.stage();

  // The visible screen and 2 units more, so no sliver of background shows at the edges.
  canvas_ = game_.display().newRect(canvasLayer_.get(), 0, 0, 1, 1);
  canvas_->anchorX = 0;
  canvas_->anchorY = 0;
  stage.pinCover(canvas_, 2);
  canvas_->setFillColor(255, 255, 255);

  tools_ = ToolBox{};
  controls_ = std::make_unique<ControlBar>(game_, *barLayer_, look_, tools_.slider, [this](int p) { slide(p); });
  slide_ = std::make_unique<BarSlide>(game_, barLayer_, controls_->fadedControls());

  auto& c = bar();
  onRelease(game_, *c.tab, [this] {
    click_();
    slide_->toggle();
  });
  for (Tool tool : {Tool::Pencil, Tool::Brush, Tool::Eraser})
    onRelease(game_, c.toolButton(tool), [this, tool] { chooseTool(tool); });
  // Target 15 takes no touches: white is the eraser's, and a touch there paints.
  for (int i = 1; i <= kPickableColours; ++i)
    onRelease(game_, *c.colourTargets.at(static_cast<size_t>(i - 1)), [this, i] { pickColour(i); });
  onDimmedRelease(game_, *c.clearButton, [this] { askToClear(); });
  showTools();
}

void Board::enablePainting() {
  if (!canvas_) return;
  canvas_->setTouchHandler([this](engine::DisplayObject& self, const engine::TouchEvent& ev) {
    if (ev.phase == engine::Phase::Began) game_.e.input.setFocus(self.shared_from_this());
    paintTouch(ev);
    return true;
  });
}

void Board::paintTouch(const engine::TouchEvent& ev) {
  const engine::Point p = strokes_->contentToLocal({ev.x, ev.y});
  switch (ev.phase) {
    case engine::Phase::Began:
      painter_->began(p, tools_.width(), tools_.colourValue());
      break;
    case engine::Phase::Moved:
      // A finger that came down on something above the canvas paints nothing here.
      painter_->moved(p, tools_.width(), tools_.colourValue());
      break;
    case engine::Phase::Ended:
    case engine::Phase::Cancelled:
      if (painter_->stroking()) game_.e.input.releaseFocus();
      painter_->ended();
      break;
  }
}

void Board::chooseTool(Tool tool) {
  click_();
  tools_.choose(tool);
  showTools();
}

void Board::pickColour(int index) {
  click_();
  tools_.pick(index);
  showPreview();
}

void Board::slide(int position) {
  if (tools_.slide(position)) bar().slider->setValue(tools_.slider);
  showPreview();
}

void Board::showTools() {
  auto& c = bar();
  for (Tool t : {Tool::Pencil, Tool::Brush, Tool::Eraser}) c.toolButton(t).alpha = t == tools_.tool ? 1.0f : 0.5f;
  c.slider->setValue(tools_.slider);
  c.slider->group()->alpha = tools_.sliderAlpha;
  showPreview();
}

void Board::showPreview() {
  auto& preview = *bar().sizePreview;
  const auto colour = tools_.colourValue();
  preview.setRadius(tools_.width() / 2);
  preview.setFillColor(colour.r, colour.g, colour.b, colour.a);
}

void Board::askToClear() {
  game_.services().showAlert(
      {"Warning",
       "You are about to delete your image, are you sure you want to continue?",
       {"OK", "Cancel"},
       scope_.guard([this](int button) {
         if (button != 1) return;
         strokes_->clear();
       })});
}

void Board::setLineArt(int motif) {
  auto art = game_.display().newImage(lineArt_.get(),
                                      "coloringbook/images/colorimage" + std::to_string(motif) + ".png", 570, 360);
  art->x = game_.stage().contentWidth() / 2;
  art->y = game_.stage().contentHeight() / 2;
  // Dark outlines stay dark over any paint; white lets the paint show.
  art->blendMode = engine::BlendMode::Multiply;
}

void Board::restoreLayers() {
  const auto& layers = view_.children();
  size_t above = 0;
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == canvasLayer_) above = i + 1;
  view_.insert(above, strokes_);
  view_.insert(above + 1, lineArt_);
}

void Board::cancel() {
  if (slide_) slide_->cancel();
}

}  // namespace tilly::coloring
