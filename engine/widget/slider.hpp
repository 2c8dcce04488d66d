// The platform's horizontal slider: a track 200 content units long with a knob, at whole
// positions 0 to 100. It has two looks, chosen once from the OS version text, and is
// drawn from the engine's own rectangles and circles.
#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/display/object.hpp"

namespace engine {

class Display;
class Input;

// Classic: a thick rounded track with a glossy knob. Flat: a hairline track with a plain
// white knob, the look of OS version 7 and later.
enum class SliderLook { Classic, Flat };

// The flat look when the OS version text contains the digit 7 anywhere, else the classic.
SliderLook sliderLookFor(std::string_view osVersion);

struct SliderOptions {
  float left = 0, top = 0;  // content units in the parent's coordinates
  int value = 50;           // 0..100
  SliderLook look = SliderLook::Classic;
  // The touch band's least height (a fingertip's on a phone). It grows upwards only: what
  // lies below a slider (the colouring book's pots) keeps its touches.
  float touchHeight = 0;  // content units
  // Called with the position at the touch and at every move while a finger holds the
  // slider; never when the position is set from code.
  std::function<void(int value)> onChange;
};

class Slider {
 public:
  static constexpr float kLength = 200;  // content units, from position 0 to position 100
  static constexpr float kHeight = 30;   // content units: the touch band and the knob's room

  Slider(Display& display, Input& input, Group* parent, SliderOptions options);
  ~Slider();
  Slider(const Slider&) = delete;
  Slider& operator=(const Slider&) = delete;

  int value() const;
  // Moves the knob (clamped to 0..100) without reporting.
  void setValue(int value);
  SliderLook look() const;

  // The slider's own group, placed at (left, top): for alpha, moving and removal. Its
  // fields "value" and "look" ("flat" or "classic") show in the automation tree.
  const std::shared_ptr<Group>& group() const;
  // The object that takes the slider's touches (its whole band).
  const ObjectRef& touchArea() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
