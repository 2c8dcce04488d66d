#include "game/coloringbook/control_bar.hpp"

#include <string>

namespace tilly::colouring {

namespace {

const std::string kImages = "coloringbook/images/";

std::shared_ptr<engine::Image> picture(Game& game, engine::Group& parent, const std::string& name,
                                       float x, float y, float w = 56, float h = 56) {
  auto img = game.display().newImage(&parent, kImages + name, w, h);
  img->x = x;
  img->y = y;
  return img;
}

}  // namespace

ControlBar::ControlBar(Game& game, engine::Group& bar, engine::SliderLook look, int sliderValue,
                       std::function<void(int)> onSlide) {
  auto& stage = game.stage();
  const float ox = stage.screenOriginX(), oy = stage.screenOriginY();
  const float cw = stage.contentWidth(), ch = stage.contentHeight();
  const float cx = cw / 2;
  // The bar's lower edge sits on the screen's lower edge.
  const float barY = ch - oy - 49;

  barImage = picture(game, bar, "bottomBar.png", cx, barY, 570, 98);
  barImage->pastEdge = engine::Image::PastEdge::Sideways;

  // Nearly invisible, yet it takes touches: the strip above the bar's top edge.
  tab = game.display().newRect(&bar, 0, 0, 120, 30);
  tab->x = cx;
  tab->y = barY - 38;
  tab->alpha = 0.01f;
  tab->setField("name", std::string("bartab"));

  exitButton = picture(game, bar, "exitBtn.png", ox + 30, oy + 30);
  sizeBackdrop = picture(game, bar, "brushsizeBG.png", ox + 30, barY - 54);
  sizePreview = game.display().newCircle(&bar, sizeBackdrop->x, sizeBackdrop->y, 1);
  clearButton = picture(game, bar, "clearBtn.png", cw - ox - 30, oy + 30);
  saveButton = picture(game, bar, "saveBtn.png", cw - ox - 90, oy + 30);
  // Right below the bin: both change the whole drawing, and a tap of one is mended by
  // the other.
  undoButton = picture(game, bar, "undoBtn.png", cw - ox - 30, oy + 90);
  undoButton->setField("name", std::string("undo"));

  toolButtons = game.display().newGroup(&bar);
  const float pencilX = cx + 106 - ox, toolY = barY - 52;
  const char* files[] = {"pencilBtn.png", "brushBtn.png", "eraserBtn.png", "bucketBtn.png"};
  // Pencil, brush and eraser left to right; the bucket left of the pencil, where the bar
  // has room on the smallest screens.
  const float toolX[] = {pencilX, pencilX + 52, pencilX + 104, pencilX - 52};
  for (size_t i = 0; i < tools.size(); ++i) {
    tools[i] = picture(game, *toolButtons, files[i], toolX[i], toolY);
    tools[i]->setField("id", std::string(toolId(static_cast<Tool>(i))));
  }
  tools[static_cast<size_t>(Tool::Bucket)]->setField("name", std::string("bucket"));

  // Untinted copies of one picture: the colours the child sees belong to the bar's art.
  // Each ends at the screen's bottom edge (centred at 300, the first design's place, they
  // reached 1.5 units past it, where no finger can press).
  for (int i = 1; i <= kColourCount; ++i) {
    auto target = picture(game, bar, "colorpickoverlay.png",
                          19.0f + 34.0f * static_cast<float>(i - 1), 298.5f - oy, 34, 43);
    target->setField("id", static_cast<double>(i));
    colourTargets.push_back(target);
  }

  engine::SliderOptions so;
  so.left = 140;
  so.top = 244 - oy;
  so.value = sliderValue;
  so.look = look;
  so.touchHeight = stage.fingerUnits();
  so.onChange = std::move(onSlide);
  slider = std::make_unique<engine::Slider>(game.e.display(), game.e.input(), &bar, std::move(so));

  // Each control keeps to the screen's edges it was placed by.
  using Edge = engine::Stage::Edge;
  for (const engine::ObjectRef& o :
       {engine::ObjectRef(barImage), engine::ObjectRef(tab), engine::ObjectRef(slider->group())})
    stage.pin(o, Edge::None, Edge::Far);
  for (const auto& target : colourTargets) stage.pin(target, Edge::None, Edge::Far);
  stage.pin(exitButton, Edge::Near, Edge::Near);
  stage.pin(clearButton, Edge::Far, Edge::Near);
  stage.pin(saveButton, Edge::Far, Edge::Near);
  stage.pin(undoButton, Edge::Far, Edge::Near);
  stage.pin(sizeBackdrop, Edge::Near, Edge::Far);
  stage.pin(sizePreview, Edge::Near, Edge::Far);
  stage.pin(toolButtons, Edge::Far, Edge::Far);
}

std::vector<engine::ObjectRef> ControlBar::fadedControls() const {
  return {exitButton, clearButton, saveButton, undoButton, toolButtons, sizeBackdrop, sizePreview};
}

}  // namespace tilly::colouring
