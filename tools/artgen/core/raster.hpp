// Turning pictures into pixels and pixels into files.
#pragma once
#include <cairo.h>

#include <string>

#include "core/picture.hpp"

namespace artgen {

bool isJpegName(const std::string& name);

// Draws the picture at `scale` pixels per unit onto a new surface of the given unit size.
// JPEG pictures are drawn over white on an opaque surface. The caller destroys the surface.
cairo_surface_t* renderPicture(const Picture& picture, int widthUnits, int heightUnits,
                               double scale);

// Writes the surface as PNG or JPEG, by the file name's extension; makes missing folders.
void writeImage(cairo_surface_t* surface, const std::string& path);
void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality);
void makeParentDirs(const std::string& path);

}  // namespace artgen
