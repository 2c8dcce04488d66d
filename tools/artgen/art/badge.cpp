// The more-games badge: a golden rosette with a window in which the icon sheet's little
// game pictures follow one another.
#include <cmath>

#include "art/art.hpp"
#include "art/symbols.hpp"

namespace artgen {
namespace {

void badge(cairo_t* cr) {
  const double cx = 53.5, cy = 49;  // the icon window sits 4.5 above the middle
  star(cr, cx, cy + 2, 50, 42, 16, 0, 0.7);
  fill(cr, col::ink, 0.2);
  star(cr, cx, cy, 50, 42, 16, 0, 0.7);
  fillGradient(cr, hex(0xfff08a), hex(0xffa81a), 0, 100, true);
  stroke(cr, ink(col::orange), 2.6);
  // Ribbon tails below.
  for (int side : {-1, 1}) {
    polygon(cr, {{cx + side * 8, cy + 34},
                 {cx + side * 22, cy + 56},
                 {cx + side * 14, cy + 54},
                 {cx + side * 10, cy + 58},
                 {cx + side * 2, cy + 38}});
    shape(cr, col::red, 2);
  }
  circle(cr, cx, cy, 30);
  shapeLine(cr, col::white, ink(col::orange), 2.6);
  for (int i = 0; i < 3; ++i) {
    star(cr, cx + 34 + i * 4, cy - 32 + i * 10, 5 - i, 2, 4);
    fill(cr, col::white);
  }
}

// 25 frames of 48 by 48, row by row. The badge plays 23, 21, 22, 9, 10, 2, 8, 7, 6, 1, 3,
// 4, 5, 11 ... 20, 19; frames 24 and 25 stay unused but are drawn all the same.
void iconSheet(cairo_t* cr) {
  // The slideshow opens on this game's own piece (23) and the colouring crayon (21).
  const Icon icons[25] = {Icon::Cat,       Icon::Car,   Icon::Fish,   Icon::Sun,    Icon::Boat,
                          Icon::Star,      Icon::Heart, Icon::Flower, Icon::Rocket, Icon::Balloon,
                          Icon::Apple,     Icon::Tree,  Icon::Bird,   Icon::Train,  Icon::Duck,
                          Icon::Butterfly, Icon::Note,  Icon::Ball,   Icon::Moon,   Icon::House,
                          Icon::Crayon,    Icon::Dino,  Icon::Puzzle, Icon::Drum,   Icon::Piano};
  for (int i = 0; i < 25; ++i) {
    const double x = (i % 5) * 48 + 24, y = (i / 5) * 48 + 24;
    circle(cr, x, y, 23);
    fillGradient(cr, col::white, hex(0xeaf6ff), y - 23, y + 23);
    icon(cr, icons[i], x, y, 34);
  }
}

}  // namespace

void addBadgePictures(Pictures& out) {
  out.push_back({"werbung/werbeimg.png", badge});
  out.push_back({"werbung/werbeiconsheet.png", iconSheet});
}

}  // namespace artgen
