// The alert as the engine draws it: a dimmed backdrop and a rounded card with title,
// message and a row of buttons, in the stage overlay above every scene.
#pragma once
#include <memory>
#include <vector>

#include "engine/display/object.hpp"
#include "engine/platform/services.hpp"

namespace engine {

class Display;
class Stage;

class AlertCard {
 public:
  AlertCard(Display& display, Stage& stage, const Alert& alert);
  ~AlertCard();
  // The 1-based button under a content point, 0 for none.
  int buttonAt(Point content) const;
  // Shows a button as pressed (0 = none).
  void highlight(int button);
  const std::shared_ptr<Group>& view() const { return view_; }

 private:
  struct ButtonBox {
    float x0, y0, x1, y1;
    std::vector<std::shared_ptr<DisplayObject>> face;
    Colour up, down;
  };
  std::shared_ptr<Group> view_;
  std::vector<ButtonBox> buttons_;
};

}  // namespace engine
