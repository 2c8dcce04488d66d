// The canvas as the game's screen: the letterbox follows the canvas's size (a resized
// window, a turned phone) as a fresh start at that size would lay it out, as the desktop's
// window does, and pointer events (finger, pen, mouse) become the game's one
// touch through the engine's one-finger rule, as the desktop's do.
#pragma once
#include "engine/anim/timer.hpp"
#include "engine/input/one_finger.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace engine::web {

class WebRenderer;

class WebScreen {
 public:
  WebScreen(Engine& engine, WebRenderer& renderer) : e_(engine), renderer_(renderer) {}
  // The canvas's size in device pixels.
  void resize(int width, int height);
  // phase 0 down, 1 move, 2 up, 3 cancel; x, y in device pixels of the canvas; mouse
  // tells a mouse from a finger or a pen.
  void pointer(int phase, int pointer, bool mouse, float x, float y);
  // Ends the touch in progress (the page was hidden).
  void cancelTouch();

 private:
  Engine& e_;
  WebRenderer& renderer_;
  int width_ = 0, height_ = 0;
  void deliver(const OneFinger::Touch& t);
  OneFinger oneFinger_;  // device pixels
};

}  // namespace engine::web
