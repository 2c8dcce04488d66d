#include "game/coloringbook/control_bar.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/loop/engine.hpp"

#include <string>

namespace tilly::colouring {

namespace {

// A phone's tray of pots, in content units: a fingertip a pot.
constexpr float kPot = 44, kTrayMargin = 4;
constexpr float kTrayWidth = 7 * kPot + 2 * kTrayMargin, kTrayHeight = 2 * kPot;
// The tab's centre from the screen's left edge: over the tray's right end.
constexpr float kPhoneTabX = 4 + kTrayWidth - 8 - 60;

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
  // Fourteen pots in a row are too narrow for a finger on a phone: there they stand in a
  // tray of two rows at the left, the tab above the tray and the slider at the right.
  const bool phone = stage.phone();
  const float trayTop = ch - oy - kTrayHeight;

  barImage = picture(game, bar, phone ? "bottomBarPhone.png" : "bottomBar.png", cx, barY, 570, 98);
  barImage->pastEdge = engine::Image::PastEdge::Sideways;
  if (phone) {
    tray = picture(game, bar, "paintTray.png", ox + 4 + kTrayWidth / 2, trayTop + kTrayHeight / 2,
                   kTrayWidth, kTrayHeight);
    tabPicture = picture(game, bar, "barTab.png", ox + kPhoneTabX, trayTop - 15, 120, 34);
  }

  // Nearly invisible, yet it takes touches: the strip above the bar's top edge (on a phone,
  // above the tray, a fingertip high and all of it clear of the pots).
  tab = game.display().newRect(&bar, 0, 0, 120, phone ? kPot : 30);
  tab->x = phone ? ox + kPhoneTabX : cx;
  tab->y = phone ? trayTop - kPot / 2 : barY - 38;
  tab->alpha = 0.01f;
  tab->setField("name", std::string("bartab"));

  exitButton = picture(game, bar, "exitBtn.png", ox + 30, oy + 30);
  sizeBackdrop = picture(game, bar, "brushsizeBG.png", ox + 30, phone ? trayTop - 30 : barY - 54);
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
    std::shared_ptr<engine::Image> target;
    if (phone) {
      // Seven to a row, each a fingertip square: neighbours' touch areas meet, never overlap.
      const float x = ox + 4 + kTrayMargin + kPot / 2 + kPot * static_cast<float>((i - 1) % 7),
                  y = trayTop + kPot / 2 + kPot * static_cast<float>((i - 1) / 7);
      auto pot = picture(game, bar, "paintPot.png", x, y, 30, 30);
      const engine::Colour c = colourOf(i);
      pot->setFillColour(c.r, c.g, c.b);
      pots.push_back(pot);
      target = picture(game, bar, "colorpickoverlay.png", x, y, 36, kPot);
      target->setTouchArea(kPot, kPot);
    } else {
      target = picture(game, bar, "colorpickoverlay.png", 19.0f + 34.0f * static_cast<float>(i - 1),
                       298.5f - oy, 34, 43);
    }
    target->setField("id", static_cast<double>(i));
    colourTargets.push_back(target);
  }

  engine::SliderOptions so;
  // On a phone at the right, clear of the tray and below the tools.
  so.left = phone ? cw - ox - 12 - engine::Slider::kLength - 12 : 140;
  so.top = phone ? ch - oy - 45 : 244 - oy;
  so.value = sliderValue;
  so.look = look;
  so.touchHeight = stage.fingerUnits();
  so.onChange = std::move(onSlide);
  slider = std::make_unique<engine::Slider>(game.e.display(), game.e.input(), &bar, std::move(so));

  // Each control keeps to the screen's edges it was placed by.
  using Edge = engine::Stage::Edge;
  stage.pin(barImage, Edge::None, Edge::Far);
  stage.pin(slider->group(), phone ? Edge::Far : Edge::None, Edge::Far);
  // On a phone the tray and what stands on it keep to the left edge.
  const Edge trayX = phone ? Edge::Near : Edge::None;
  stage.pin(tab, trayX, Edge::Far);
  for (const auto& target : colourTargets) stage.pin(target, trayX, Edge::Far);
  for (const auto& pot : pots) stage.pin(pot, trayX, Edge::Far);
  if (phone) {
    stage.pin(tray, trayX, Edge::Far);
    stage.pin(tabPicture, trayX, Edge::Far);
  }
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
