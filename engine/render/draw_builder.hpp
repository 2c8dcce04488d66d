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

// The counts at which a renderer keeps earlier pictures of a layer of `count` marks
// (checkpoints), in order, at most `pictures` of them where the spacing allows. They are
// multiples of a spacing (kCheckpointSpacing, or a power of two times it where the drawing
// has reached `reach` marks and the pictures are few), and of 4, 16, 64... times it:
// each of those spacings but the coarsest keeps its multiples in the block of the next
// spacing that holds `count` and the block below; the coarsest keeps all of its own, and is
// coarser the bigger the drawing. Taking marks back therefore always finds a picture at
// most one spacing below, and as they are taken back further the pictures wanted next lie
// a block ahead, to be brought up a slice a frame from a coarser one (CachedLayer::Ahead).
inline constexpr size_t kCheckpointSpacing = 2048, kCheckpointRatio = 4;
std::vector<size_t> layerCheckpoints(size_t count, size_t reach, size_t pictures);
// The spacing of the finest of those pictures.
size_t checkpointSpacing(size_t reach, size_t pictures);
// How many checkpoints a layer may keep at w x h pixels: what fits in kCheckpointBudget
// bytes, but never fewer than kCheckpointsAtLeast, the shown picture and the two being
// brought up (CachedLayer::Ahead) not counted. One of them is kept for the picture the next
// undo shows (PaintLayer::stepBelow), the rest are layerCheckpoints.
inline constexpr size_t kCheckpointBudget = size_t{64} << 20, kCheckpointsAtLeast = 6;
size_t checkpointPictures(int w, int h);
// The marks a frame draws into a layer's pictures, the shown one's and the work ahead
// together; the work ahead gets at least kAheadMarksAtLeast. Counted in marks, not time,
// so every backend draws the same frames.
inline constexpr size_t kFrameMarks = 512, kAheadMarksAtLeast = 128;

}  // namespace engine
