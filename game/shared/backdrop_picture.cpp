/*
 * Matches a picture's file name against the run-on table and fills the image's slot for each side
 * found there, either on a picture made already or on a new one.
 */
#include "game/shared/backdrop_picture.hpp"

#include "game/shared/run_ons.hpp"

namespace tilly {

void giveRunOns(engine::Image& image) {
  image.pastEdge = engine::Image::PastEdge::RunOn;
  for (const auto& r : runOnPictures()) {
    if (r.backdrop != image.file()) continue;
    // Depth is measured away from the edge: a 480 x 40 strip gives 40 at the top but 480 at the
    // left.
    const bool across = r.side == RunOnSide::Top || r.side == RunOnSide::Bottom;
    auto& slot = image.runOns[static_cast<size_t>(r.side)];
    slot.file = r.name;
    slot.depth = static_cast<float>(across ? r.height : r.width);
  }
}

std::shared_ptr<engine::Image> newBackdrop(engine::Display& display, engine::Group* parent,
                                           const std::string& file, float width, float height) {
  auto image = display.newImage(parent, file, width, height);
  giveRunOns(*image);
  return image;
}

}  // namespace tilly
