// A picture of the game: its manifest name and how to draw it in content units.
#pragma once
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Picture {
  std::string name;                    // the game's name, as in the asset manifest
  std::function<void(cairo_t*)> draw;  // draws on a clear surface in content units
};

using Pictures = std::vector<Picture>;

}  // namespace artgen
