// One finger's touches, delivered from the top of the display tree down.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/tasks.hpp"
#include "engine/core/types.hpp"
#include "engine/display/object.hpp"

namespace engine {

enum class Phase { Began, Moved, Ended, Cancelled };
const char* phaseName(Phase phase);

struct TouchEvent {
  Phase phase = Phase::Began;
  float x = 0, y = 0;               // content units
  float xStart = 0, yStart = 0;     // where the touch began
  Ms time = 0;                      // engine time of the event
  DisplayObject* target = nullptr;  // the object whose handler is called
};

// Hit testing and touch focus. An object holding the focus gets every event of the touch
// wherever the finger is; otherwise the event goes to the objects under the finger from
// the top down (a child before its group) until a handler reports it handled. Hidden
// objects and objects at alpha 0 (or inside such a group) take no touches.
class Input {
 public:
  Input(Group& root, Owners& owners) : root_(root), owners_(owners) {}
  // A layer above the root (the stage overlay), hit before it.
  void setOverlay(Group* overlay) { overlay_ = overlay; }

  // The objects under a content point with their handlers, in delivery order (top first).
  std::vector<ObjectRef> hitTest(Point content) const;

  // Delivers one event; fills in the start position and time. Returns whether any
  // handler reported it handled.
  bool dispatch(Phase phase, Point content, Ms time);

  void setFocus(const ObjectRef& object);  // nullptr releases
  void releaseFocus() { focus_.reset(); }
  ObjectRef focus() const;

  // While set (an alert is open) every event goes here instead of the tree.
  std::function<bool(const TouchEvent&)> modal;

 private:
  bool deliver(DisplayObject& object, TouchEvent& event);
  Group& root_;
  Owners& owners_;  // a handler runs as the owner of its object
  Group* overlay_ = nullptr;
  std::weak_ptr<DisplayObject> focus_;
  Point start_{};
  bool down_ = false;
};

}  // namespace engine
