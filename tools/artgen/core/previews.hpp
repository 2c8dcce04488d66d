// Whole screens put together from the pictures at the places the game shows them, so the
// contact sheet can show how the pieces fit (a picture alone cannot show that).
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "core/picture.hpp"

namespace artgen {

struct Placement {
  std::string picture;
  double x, y;  // content units; where the anchor goes
  double scale = 1, degrees = 0, alpha = 1;
  double ax = 0.5, ay = 0.5;                          // anchor as a fraction of the picture's size
  double cropX = 0, cropY = 0, cropW = 0, cropH = 0;  // units of the picture; 0 = whole
};

struct Screen {
  std::string title;
  std::vector<Placement> items;
};

std::vector<Screen> previewScreens();
// A 570 by 360 view of the screen (the 480 by 320 content area outlined in it).
cairo_surface_t* renderScreen(const Screen& screen, const Pictures& pictures);

}  // namespace artgen
