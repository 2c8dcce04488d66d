// Shapes that appear in several pictures: the jigsaw piece, the pointing hand, and small
// icons for the little app tiles of the info screen and the more-games badge.
#pragma once
#include "core/draw.hpp"

namespace artgen {

// A jigsaw piece centred on (cx, cy), its square body `size` wide. Each side: +1 a knob,
// -1 a hollow, 0 flat; sides in the order top, right, bottom, left.
void jigsawPath(cairo_t* cr, double cx, double cy, double size, const int sides[4]);

// A friendly cartoon hand pointing up; the fingertip at (cx, top).
void pointingHand(cairo_t* cr, double cx, double top, double size);

enum class Icon {
  Cat,
  Car,
  Fish,
  Sun,
  Boat,
  Star,
  Heart,
  Flower,
  Rocket,
  Balloon,
  Apple,
  Tree,
  Bird,
  Train,
  Duck,
  Butterfly,
  Note,
  Ball,
  Moon,
  Puzzle,
  Crayon,
  Dino,
  House,
  Drum,
  Piano
};
// A small picture of the icon centred on (cx, cy), about `size` wide.
void icon(cairo_t* cr, Icon which, double cx, double cy, double size);

// An app tile: a rounded square in `face` colour with the icon on it.
void appTile(cairo_t* cr, double x, double y, double size, Rgb face, Icon which);

}  // namespace artgen
