#include "engine/widget/slider.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/display/display.hpp"
#include "engine/input/touch.hpp"

namespace engine {

namespace {

// Proportions of the two looks, in content units.
struct LookMetrics {
  float trackHeight;
  float knobRadius;
  Colour filled;     // the track left of the knob
  Colour empty;      // the track right of the knob
  Colour trackEdge;  // outline of the track (classic only)
};

LookMetrics metricsOf(SliderLook look) {
  if (look == SliderLook::Flat)
    return {2, 13, {0, 122, 255, 255}, {183, 183, 189, 255}, {0, 0, 0, 0}};
  return {9, 11.5f, {52, 120, 232, 255}, {250, 250, 250, 255}, {138, 138, 146, 255}};
}

std::shared_ptr<Rect> bar(Display& display, Group* parent, float height, Colour c) {
  auto r = display.newRect(parent, 0, 0, 1, height);
  r->anchorX = 0;
  r->anchorY = 0.5f;
  r->setFillColour(c.r, c.g, c.b, c.a);
  return r;
}

std::shared_ptr<Circle> disc(Display& display, Group* parent, float radius, Colour c) {
  auto d = display.newCircle(parent, 0, 0, radius);
  d->setFillColour(c.r, c.g, c.b, c.a);
  return d;
}

}  // namespace

SliderLook sliderLookFor(std::string_view osVersion) {
  return osVersion.find('7') != std::string_view::npos ? SliderLook::Flat : SliderLook::Classic;
}

struct Slider::State {
  Input* input = nullptr;  // holds the finger while the knob is dragged
  SliderLook look = SliderLook::Classic;
  LookMetrics m{};
  int value = 0;
  bool dragging = false;  // a finger went down on the slider and is still down
  std::function<void(int)> onChange;

  std::shared_ptr<Group> group;
  // The track: its outline (classic), the two halves and their rounded ends.
  std::shared_ptr<Rect> edge, filled, empty;
  std::shared_ptr<Circle> edgeLeft, edgeRight, capLeft, capRight;
  // The knob, bottom to top: shadow, rim, face, gloss.
  std::vector<std::shared_ptr<Circle>> knob;
  ObjectRef touchArea;

  float knobX() const { return kLength * static_cast<float>(value) / 100.0f; }

  void layout() {
    group->setField("value", static_cast<double>(value));
    const float mid = kHeight / 2;
    const float x = knobX();
    filled->x = 0;
    filled->y = mid;
    filled->setSize(std::max(x, 0.01f), m.trackHeight);
    empty->x = x;
    empty->y = mid;
    empty->setSize(std::max(kLength - x, 0.01f), m.trackHeight);
    for (auto* cap : {capLeft.get(), capRight.get()}) cap->y = mid;
    capLeft->x = 0;
    capRight->x = kLength;
    if (edge) {
      edge->x = 0;
      edge->y = mid;
      edgeLeft->x = 0;
      edgeRight->x = kLength;
      edgeLeft->y = edgeRight->y = mid;
    }
    for (size_t i = 0; i < knob.size(); ++i) {
      knob[i]->x = x;
      // The shadow falls below, the classic gloss sits high.
      knob[i]->y = mid + (i == 0 ? 1.5f : i == 3 ? -3.5f : 0.0f);
    }
  }

  int valueAt(float contentX, float contentY) const {
    Point local = group->contentToLocal({contentX, contentY});
    return std::clamp(static_cast<int>(std::lround(local.x / kLength * 100.0f)), 0, 100);
  }
};

Slider::Slider(Display& display, Input& input, Group* parent, SliderOptions options)
    : state_(std::make_shared<State>()) {
  auto& s = *state_;
  s.input = &input;
  s.look = options.look;
  s.m = metricsOf(options.look);
  s.value = std::clamp(options.value, 0, 100);
  s.onChange = std::move(options.onChange);

  s.group = display.newGroup(parent);
  s.group->x = options.left;
  s.group->y = options.top;
  // What the automation tree shows of a slider.
  s.group->setField("name", std::string("slider"));
  s.group->setField("look", std::string(s.look == SliderLook::Flat ? "flat" : "classic"));
  Group* g = s.group.get();
  const float r = s.m.trackHeight / 2;

  if (s.look == SliderLook::Classic) {
    // A grey outline one unit wider all round, under the two halves.
    s.edge = bar(display, g, s.m.trackHeight + 2, s.m.trackEdge);
    s.edge->setSize(kLength, s.m.trackHeight + 2);
    s.edgeLeft = disc(display, g, r + 1, s.m.trackEdge);
    s.edgeRight = disc(display, g, r + 1, s.m.trackEdge);
  }
  s.capLeft = disc(display, g, r, s.m.filled);
  s.capRight = disc(display, g, r, s.m.empty);
  s.filled = bar(display, g, s.m.trackHeight, s.m.filled);
  s.empty = bar(display, g, s.m.trackHeight, s.m.empty);

  const float k = s.m.knobRadius;
  if (s.look == SliderLook::Flat) {
    s.knob.push_back(disc(display, g, k + 0.5f, {0, 0, 0, 40}));
    s.knob.push_back(disc(display, g, k + 0.5f, {214, 214, 218, 255}));
    s.knob.push_back(disc(display, g, k, {255, 255, 255, 255}));
  } else {
    s.knob.push_back(disc(display, g, k + 0.5f, {0, 0, 0, 70}));
    s.knob.push_back(disc(display, g, k, {128, 128, 136, 255}));
    s.knob.push_back(disc(display, g, k - 1, {226, 226, 232, 255}));
    s.knob.push_back(disc(display, g, k * 0.5f, {252, 252, 255, 255}));
  }

  // The band that takes touches reaches past both ends so the knob can be caught there.
  const float band = std::max(kHeight, options.touchHeight);
  auto area = display.newRect(g, 0, 0, kLength + 2 * k, band);
  area->anchorX = 0;
  area->anchorY = 0;
  area->x = -k;
  area->y = kHeight - band;
  area->setFillColour(255, 255, 255, 0);
  std::weak_ptr<State> weak = state_;
  area->setTouchHandler([weak](DisplayObject& self, const TouchEvent& ev) {
    auto st = weak.lock();
    if (!st) return true;
    switch (ev.phase) {
      case Phase::Began:
        st->input->setFocus(self.shared_from_this());
        st->dragging = true;
        [[fallthrough]];
      case Phase::Moved: {
        if (!st->dragging) break;
        st->value = st->valueAt(ev.x, ev.y);
        st->layout();
        // The handler may set the value back (and so move the knob) from here.
        if (st->onChange) {
          auto report = st->onChange;
          report(st->value);
        }
        break;
      }
      case Phase::Ended:
      case Phase::Cancelled:
        if (st->dragging) st->input->releaseFocus();
        st->dragging = false;
        break;
    }
    return true;
  });
  s.touchArea = area;
  s.layout();
}

Slider::~Slider() = default;

int Slider::value() const { return state_->value; }

void Slider::setValue(int value) {
  state_->value = std::clamp(value, 0, 100);
  state_->layout();
}

SliderLook Slider::look() const { return state_->look; }
const std::shared_ptr<Group>& Slider::group() const { return state_->group; }
const ObjectRef& Slider::touchArea() const { return state_->touchArea; }

}  // namespace engine
