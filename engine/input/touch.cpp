#include "engine/input/touch.hpp"

namespace engine {

const char* phaseName(Phase phase) {
  switch (phase) {
    case Phase::Began:
      return "began";
    case Phase::Moved:
      return "moved";
    case Phase::Ended:
      return "ended";
    case Phase::Cancelled:
      return "cancelled";
  }
  return "unknown";
}

namespace {
bool shown(const DisplayObject& o) { return !o.removed() && o.isVisible && o.alpha > 0; }

// Collects, top first, the objects with handlers that a point hits below `group`. Returns
// whether any visible object in the subtree covers the point (for group handlers), which
// only a group with a handler at or above `group` asks (`cover`): without one, objects
// without handlers, and groups with none below them, need no look.
bool collect(const Group& group, Point p, std::vector<ObjectRef>& out, bool cover) {
  bool covered = false;
  const auto& kids = group.children();
  for (size_t i = kids.size(); i-- > 0;) {
    const ObjectRef c = kids[i];
    if (!cover && !c->hasTouchHandler() &&
        (c->kind() != Kind::Group || static_cast<const Group&>(*c).handlersBelow() == 0))
      continue;
    if (!shown(*c)) continue;
    if (c->kind() == Kind::Group) {
      const bool hit =
          collect(static_cast<const Group&>(*c), p, out, cover || c->hasTouchHandler());
      if (hit) {
        covered = true;
        if (c->hasTouchHandler()) out.push_back(c);
      }
    } else if (c->takesTouchAt(p)) {
      covered = true;
      if (c->hasTouchHandler()) out.push_back(c);
    }
  }
  return covered;
}
}  // namespace

std::vector<ObjectRef> Input::hitTest(Point content) const {
  std::vector<ObjectRef> out;
  if (overlay_ && shown(*overlay_)) collect(*overlay_, content, out, overlay_->hasTouchHandler());
  if (shown(root_)) collect(root_, content, out, root_.hasTouchHandler());
  return out;
}

void Input::setFocus(const ObjectRef& object) {
  if (!object || object->removed()) {
    focus_.reset();
  } else {
    focus_ = object;
  }
}

ObjectRef Input::focus() const {
  auto f = focus_.lock();
  return f && !f->removed() ? f : nullptr;
}

bool Input::deliver(DisplayObject& object, TouchEvent& event) {
  if (object.removed() || !object.hasTouchHandler()) return false;
  event.target = &object;
  // Held, not copied: the handler keeps its state, and may replace or clear itself.
  std::shared_ptr<TouchHandler> handler = object.touchHandler();
  bool handled = false;
  auto call = [&] { handled = (*handler)(object, event); };
  owners_.call(object.owner, call);
  return handled;
}

bool Input::dispatch(Phase phase, Point content, Ms time) {
  if (phase == Phase::Began || !down_) {
    start_ = content;
  }
  if (phase == Phase::Began) down_ = true;
  TouchEvent event;
  event.phase = phase;
  event.x = content.x;
  event.y = content.y;
  event.xStart = start_.x;
  event.yStart = start_.y;
  event.time = time;
  bool handled = false;
  if (modal) {
    auto m = modal;
    handled = m(event);
  } else if (auto f = focus()) {
    handled = deliver(*f, event);
  } else {
    for (const auto& o : hitTest(content)) {
      if (deliver(*o, event)) {
        handled = true;
        break;
      }
    }
  }
  if (phase == Phase::Ended || phase == Phase::Cancelled) down_ = false;
  return handled;
}

}  // namespace engine
