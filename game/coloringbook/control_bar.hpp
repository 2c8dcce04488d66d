// The control bar along the lower edge of the drawing board: the bar picture, its tab,
// the exit, clear, save and undo buttons, the size backdrop and preview, the four tool buttons,
// fifteen colour targets and the size slider, in that stacking order.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/object.hpp"
#include "engine/widget/slider.hpp"
#include "game/coloringbook/tools.hpp"
#include "game/shared/game.hpp"

namespace tilly::colouring {

struct ControlBar {
  // Builds every element into `bar` (content coordinates while the bar is at rest).
  // `onSlide` hears the slider while the child drags it.
  ControlBar(Game& game, engine::Group& bar, engine::SliderLook look, int sliderValue,
             std::function<void(int)> onSlide);

  std::shared_ptr<engine::Image> barImage;
  // A phone's own: the tray of two rows of pots, each pot tinted with its colour, and the
  // tab's picture (elsewhere the pots and the tab are the bar's art).
  std::shared_ptr<engine::Image> tray, tabPicture;
  std::vector<std::shared_ptr<engine::Image>> pots;
  std::shared_ptr<engine::Rect> tab;
  std::shared_ptr<engine::Image> exitButton;
  std::shared_ptr<engine::Image> sizeBackdrop;
  std::shared_ptr<engine::Circle> sizePreview;
  std::shared_ptr<engine::Image> clearButton;
  std::shared_ptr<engine::Image> saveButton;
  std::shared_ptr<engine::Image> undoButton;
  std::shared_ptr<engine::Group> toolButtons;
  std::array<std::shared_ptr<engine::Image>, 4> tools;        // pencil, brush, eraser, bucket
  std::vector<std::shared_ptr<engine::Image>> colourTargets;  // targets 1..15
  std::unique_ptr<engine::Slider> slider;

  engine::Image& toolButton(Tool tool) { return *tools.at(static_cast<size_t>(tool)); }
  // The controls that fade while the bar is down.
  std::vector<engine::ObjectRef> fadedControls() const;
};

}  // namespace tilly::colouring
