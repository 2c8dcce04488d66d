// Picture files as SDL surfaces: loading as RGBA, masks, and PNG encoding in memory.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

struct SDL_Surface;

namespace engine {

// The picture as an RGBA32 surface (caller frees it); nullptr when it cannot be read.
SDL_Surface* loadRgbaSurface(const std::string& path);
// The picture ready to become a texture (caller frees it): RGB888 when the file has no
// alpha at all (a JPEG, a PNG without an alpha channel or a transparent colour), so that
// it is converted once and never searched for translucent pixels; otherwise RGBA32.
// nullptr when it cannot be read.
SDL_Surface* loadPictureSurface(const std::string& path);
// A mask picture as RGBA32 whose alpha is the mask: the picture's alpha, or for a
// picture without an alpha channel its brightness (white shows, black hides).
SDL_Surface* loadMaskSurface(const std::string& path);
// The alpha channel of an RGBA32 surface, row by row.
std::vector<uint8_t> alphaOf(SDL_Surface* rgba);
// Multiplies the RGBA32 image's alpha by the mask (an alpha plane of maskWidth x
// maskHeight), the mask stretched over the image.
void applyMask(SDL_Surface* image, const uint8_t* mask, int maskWidth, int maskHeight);
// Does every pixel of the RGBA32 surface have full alpha?
bool fullyOpaque(SDL_Surface* rgba);

// PNG bytes of the pixels; nothing (and why) when they cannot be encoded.
std::optional<std::vector<uint8_t>> encodePng(const Pixels& pixels, std::string* why);
// Reads a PNG or JPEG file into RGBA pixels.
std::optional<Pixels> readPicture(const std::string& path);

}  // namespace engine
