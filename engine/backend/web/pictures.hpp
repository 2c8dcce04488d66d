// Picture files in the browser build: decoded by stb_image from the page's file system
// (the loader put every asset there before the game starts), masks, and PNG encoding.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine::web {

// The picture as RGBA; nothing when it cannot be read.
std::optional<Pixels> decodePicture(const std::string& path);
// A mask picture's alpha plane: the picture's alpha, or for a picture without an alpha
// channel its brightness (white shows, black hides), as the desktop reads masks.
std::optional<Pixels> decodeMask(const std::string& path);
// Multiplies the image's alpha by the mask's (stretched over the image).
void applyMask(Pixels& image, const Pixels& mask);
bool fullyOpaque(const Pixels& p);
// PNG bytes of the pixels; empty when they cannot be encoded.
std::vector<uint8_t> encodePng(const Pixels& p);

}  // namespace engine::web
