// Whether a frame would show exactly what the screen shows already, so that a window at
// rest (a child looking at a finished puzzle, a colouring page between strokes) is not
// drawn and presented sixty times a second for nothing.
#pragma once
#include "engine/render/draw_list.hpp"

namespace engine {

// True when `next` draws the same pixels as `shown`, the list last drawn to the screen
// with its cached layers' content taken out (their pictures hold it). A cached layer of
// `next` is the same only when it adds nothing to its picture and shows it as it was.
// Costs a comparison of the lists' bytes: microseconds for a frame of a few hundred quads.
bool sameFrame(const DrawList& shown, const DrawList& next);

// The same for one item of the two lists.
bool sameItem(const DrawItem& shown, const DrawItem& next);

}  // namespace engine
