// Turns the display tree into a draw list: batches of triangles in device pixels.
#pragma once
#include <cstddef>
#include <vector>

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

// The counts at which a renderer keeps earlier pictures of a layer of `count` marks, newest
// first: the last multiple of kLadderSpacing marks, then below each the last multiple of
// the next spacing (2, 4, 8 and 64 times it). Taking marks back to the newest of them
// redraws at most 2,048 marks; further back, at most as many as lie between two of them.
// kLadderLevels pictures at most.
inline constexpr size_t kLadderSpacing = 2048, kLadderLevels = 5;
std::vector<size_t> layerLadder(size_t count);

}  // namespace engine
