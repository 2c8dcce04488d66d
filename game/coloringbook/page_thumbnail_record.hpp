// The small picture of a kept page's paint that the colouring menu shows on the page's
// button, kept beside the page's record: made from the layer's picture off the game
// thread when that is kept, so a visit to the menu decodes a few kilobytes a page however
// many marks the pages hold.
#pragma once
#include <optional>
#include <string>

#include "engine/render/renderer.hpp"

namespace tilly::colouring {

inline std::string thumbnailName(const std::string& page) { return page + "thumb"; }

// The thumbnail's size in pixels: the 480 x 320 content area, as sharp as the buttons are
// on a 1920 x 1080 screen.
inline constexpr int kThumbnailWidth = 192, kThumbnailHeight = 128;

// The part of a layer's picture that shows the content area, in its device pixels.
struct PixelBox {
  float x = 0, y = 0, width = 0, height = 0;
};

// `box` of the layer's picture shrunk to width x height by averaging: straight RGBA, top
// row first, clear where nothing is painted.
engine::Pixels shrinkLayer(const engine::LayerPixels& layer, PixelBox box, int width, int height);

// A thumbnail of no pixels stands for a blank page.
std::string encodeThumbnail(const engine::Pixels& pixels);
// Nothing when the bytes are no thumbnail; a thumbnail of no pixels for a blank page.
std::optional<engine::Pixels> decodeThumbnail(const std::string& bytes);

}  // namespace tilly::colouring
