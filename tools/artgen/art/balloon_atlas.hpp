// The balloon atlas: four balloon colours, each a still balloon and eight frames of its
// burst, packed into one image with trimmed borders, plus the generated frame records.
#pragma once
#include <cairo.h>

#include <string>

namespace artgen {

// Writes the atlas image to `imagePath` and, when `generatedDir` is not empty, the module
// "balloonframes@2x.hpp/.cpp" there.
void writeBalloonAtlas(const std::string& imagePath, int width, int height,
                       const std::string& generatedDir);

// A twin of the atlas with `k` times its pixels each way (1.5 for "balloonframes@3x.png"),
// laid out as the records scaled by `k` say: the records serve every twin.
void writeBalloonAtlasTwin(const std::string& imagePath, int width, int height, double k);

// The packed atlas image alone, for the contact sheet.
cairo_surface_t* renderBalloonAtlasForView();

}  // namespace artgen
