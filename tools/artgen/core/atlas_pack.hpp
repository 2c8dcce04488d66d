// Packs frames into one atlas image with their empty borders cut away, and writes the
// frame records as a C++ module the game compiles in.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "engine/display/atlas.hpp"

namespace artgen {

struct AtlasFrameIn {
  std::string name;          // source picture name, e.g. "balloon01_01@2x.png"
  cairo_surface_t* surface;  // the untrimmed frame (ARGB32); the caller keeps ownership
};

// The tight box of the non-transparent pixels; the whole frame when it is all empty.
engine::AtlasRect opaqueBounds(cairo_surface_t* surface);

// Shelf packing in frame order, `padding` pixels around each frame. Throws when the
// frames do not fit. The returned surface belongs to the caller.
cairo_surface_t* packAtlas(const std::vector<AtlasFrameIn>& frames, int width, int height,
                           int padding, engine::AtlasData& data);

// The module: a header declaring `namespace NS { engine::AtlasData getSpriteSheetData(); }`
// and its source with one record per frame.
std::string atlasHeader(const std::string& ns);
std::string atlasSource(const std::string& ns, const std::string& header,
                        const engine::AtlasData& data);

}  // namespace artgen
