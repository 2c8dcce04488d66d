// Picture files as SDL surfaces: loading as RGBA, masks, and PNG encoding in memory.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/renderer.hpp"

struct SDL_Surface;

namespace engine {

// Width and height of a PNG or JPEG file from its header, without decoding it; nothing
// when the file is not one or its header cannot be read.
std::optional<std::pair<int, int>> pictureSize(const std::string& path);
// The picture as an RGBA32 surface (caller frees it); nullptr when it cannot be read.
SDL_Surface* loadRgbaSurface(const std::string& path);
// A mask picture as RGBA32 whose alpha is the mask: the picture's alpha, or for a
// picture without an alpha channel its brightness (white shows, black hides).
SDL_Surface* loadMaskSurface(const std::string& path);
// The alpha channel of a 32-bit surface whose fourth byte is alpha (RGBA32 or ARGB8888 on
// this little-endian machine), row by row; the same for the two functions below.
std::vector<uint8_t> alphaOf(SDL_Surface* rgba);
// Multiplies the image's alpha by the mask (an alpha plane of maskWidth x
// maskHeight), the mask stretched over the image.
void applyMask(SDL_Surface* image, const uint8_t* mask, int maskWidth, int maskHeight);
// Does every pixel of the surface have full alpha?
bool fullyOpaque(SDL_Surface* rgba);

// PNG bytes of the pixels; nothing (and why) when they cannot be encoded.
std::optional<std::vector<uint8_t>> encodePng(const Pixels& pixels, std::string* why);
// Reads a PNG or JPEG file into RGBA pixels.
std::optional<Pixels> readPicture(const std::string& path);

}  // namespace engine
