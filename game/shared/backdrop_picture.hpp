// A backdrop picture that runs on past its edges with the run-on pictures drawn for it
// (run_ons.hpp), so that a screen of any shape shows one scene, drawn for that shape.
#pragma once
#include <memory>
#include <string>

#include "engine/display/display.hpp"

namespace tilly {

// Makes the picture as Display::newImage does, with its run-ons on every side it has one.
std::shared_ptr<engine::Image> newBackdrop(engine::Display& display, engine::Group* parent,
                                           const std::string& file, float width, float height);
// Gives a picture made already its run-ons (and PastEdge::RunOn).
void giveRunOns(engine::Image& image);

}  // namespace tilly
