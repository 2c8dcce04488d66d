// Textured triangles kept within what SDL's software renderer can map. It maps a texture
// onto a triangle in 32-bit integers, multiplying the texel position of the triangle's last
// corner by the triangle's doubled area in half pixels; past 2^31 the product wraps and the
// renderer reads far outside the texture. The logo turning at 2560 x 1440 (a picture 1,300
// texels wide on a square of 870 pixels) crashed the window so in its first second.
#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

namespace engine::software_triangles {

// Whether SDL's software renderer maps a texture of `width` x `height` texels onto the
// triangle (a, b, c), corners in that order, without overflowing (with a margin of two).
bool mapsSafely(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int width,
                int height);

// The triangles of `indices` with those that would overflow made into ones that do not,
// vertices added as needed; nothing, and the vertices left alone, when every one is safe.
// A triangle too large first starts from its corner nearest the texture's origin, which
// gives the same pixels (SDL's sums do not depend on which corner comes first). One still
// too large is cut into n x n smaller ones, and so is every other slanted triangle of the
// batch, with the same n, so that cut edges meet without a crack. Upright rectangles are
// left whole: SDL copies them without triangles.
std::optional<std::vector<int>> keepInRange(std::vector<SDL_Vertex>& vertices,
                                            const std::vector<int>& indices, int width, int height);

}  // namespace engine::software_triangles
