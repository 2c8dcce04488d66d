// Turns the display tree into a draw list: batches of triangles in device pixels.
#pragma once
#include "engine/render/draw_list.hpp"

namespace engine {

class Stage;
class Display;
class Group;

// The screen: the stage root, then the overlay, over the background colour.
DrawList buildDrawList(Stage& stage, Display& display);
// One group alone, so that the content rectangle (x, y, width, height) fills a picture of
// width x height content units at the stage's pixel scale.
DrawList buildCaptureList(Stage& stage, Display& display, Group& group, float x, float y,
                          float width, float height);

}  // namespace engine
