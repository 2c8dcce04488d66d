// Colouring pages, first half: car, flower pot, ice cream, fish, owl, butterfly. Each puts
// its subject large in the free part of the page (about x 95..475, y 70..238: the bar
// covers the bottom, round buttons the top corners and the bar's tools its two ends) and
// fills the rest with company, every region big enough for a small finger.
#include <cmath>

#include "art/lineart_scenery.hpp"

namespace artgen {

void pageCar(cairo_t* cr, const Pen& p) {
  sunAt(cr, p, 134, 94, 17);
  treeAt(cr, p, 425, 206, 108);
  subjectAt(cr, p, 1, 236, 150, 1.08);
  pageGround(cr, p, 222, false);
}

// A watering can on the sill, spout turned to the flower.
void wateringCan(cairo_t* cr, const Pen& p, double x, double bottom) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 8, bottom - 78, 30, M_PI * 1.05, M_PI * 1.95);
  detail(cr, p, 1);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + 34, bottom - 40);
  cairo_line_to(cr, x + 74, bottom - 94);
  cairo_line_to(cr, x + 82, bottom - 86);
  cairo_line_to(cr, x + 36, bottom - 18);
  cairo_close_path(cr);
  part(cr, p, col::blue);
  {
    Saved s(cr);
    cairo_translate(cr, x + 80, bottom - 94);
    cairo_rotate(cr, 0.9);
    ellipse(cr, 0, 0, 14, 8);
    part(cr, p, col::blue);
  }
  roundedRect(cr, x - 36, bottom - 72, 78, 72, 14);
  part(cr, p, col::blue);
  heartAt(cr, p, x + 2, bottom - 36, 34);
}

// A bee with two wings and stripes, flying to the left.
void bee(cairo_t* cr, const Pen& p, double x, double y) {
  ellipse(cr, x - 6, y - 22, 12, 17);
  part(cr, p, col::white);
  ellipse(cr, x + 10, y - 22, 12, 17);
  part(cr, p, col::white);
  ellipse(cr, x, y, 28, 19);
  part(cr, p, col::yellow);
  for (double dx : {-2.0, 12.0}) {
    cairo_move_to(cr, x + dx, y - 18);
    cairo_curve_to(cr, x + dx + 4, y - 6, x + dx + 4, y + 6, x + dx, y + 18);
  }
  detail(cr, p);
  dot(cr, p, x - 16, y - 4, 3.5);
  polygon(cr, {{x + 27, y - 4}, {x + 38, y + 1}, {x + 27, y + 6}});
  part(cr, p, col::ink);
}

void pageFlowerPot(cairo_t* cr, const Pen& p) {
  pageGround(cr, p, 236, false);
  wateringCan(cr, p, 152, 236);
  subjectAt(cr, p, 2, 292, 141, 0.9);
  sunAt(cr, p, 432, 112, 20);
  bee(cr, p, 414, 188);
}

// A lollipop on its stick.
void lollipop(cairo_t* cr, const Pen& p, double x, double y, double r, double stickTo) {
  roundedRect(cr, x - 5, y, 10, stickTo - y, 4);
  part(cr, p, col::white);
  circle(cr, x, y, r);
  part(cr, p, col::pink);
  cairo_new_sub_path(cr);
  for (int i = 0; i <= 60; ++i) {
    const double a = i * 0.2, rr = r * 0.78 * i / 60.0;
    const double px = x + std::cos(a) * rr, py = y + std::sin(a) * rr;
    i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
  }
  detail(cr, p);
}

void pageIceCream(cairo_t* cr, const Pen& p) {
  lollipop(cr, p, 160, 120, 42, 234);
  subjectAt(cr, p, 3, 285, 142, 0.9);
  balloonAt(cr, p, 396, 118, 28, 388, 204);
  balloonAt(cr, p, 448, 150, 22, 400, 204);
  pageGround(cr, p, 236, false);
}

// A tall wavy blade of seaweed, rooted on the sea floor.
void seaweed(cairo_t* cr, const Pen& p, double x, double groundY, double h) {
  // Both edges sway together, the blade narrowing to a round tip.
  std::vector<Pt> edge;
  for (int i = 0; i <= 6; ++i) {
    const double t = i / 6.0, half = 16 * (1 - t * 0.45), sway = 10 * std::sin(t * 2.6 * M_PI);
    edge.push_back({x + sway - half, groundY - h * t});
  }
  for (int i = 6; i >= 0; --i) {
    const double t = i / 6.0, half = 16 * (1 - t * 0.45), sway = 10 * std::sin(t * 2.6 * M_PI);
    edge.push_back({x + sway + half, groundY - h * t});
  }
  blob(cr, edge, 0.8);
  part(cr, p, col::green);
}

void starfish(cairo_t* cr, const Pen& p, double x, double y, double r) {
  star(cr, x, y, r, r * 0.5, 5, 10, 0.6);
  part(cr, p, col::orange);
}

void pageFish(cairo_t* cr, const Pen& p) {
  seaweed(cr, p, 124, 234, 128);
  seaweed(cr, p, 448, 204, 96);
  pageGround(cr, p, 234, true);
  subjectAt(cr, p, 4, 270, 145, 0.95);
  starfish(cr, p, 204, 212, 23);
  ellipse(cr, 326, 222, 26, 12);  // a pebble
  part(cr, p, col::grey);
}

void pageOwl(cairo_t* cr, const Pen& p) {
  // The owl sits on a branch of a big old tree that stands at the left.
  pageGround(cr, p, 236, false);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 146, 130);
  cairo_line_to(cr, 148, 222);
  cairo_curve_to(cr, 146, 232, 136, 236, 126, 236);
  cairo_line_to(cr, 206, 236);
  cairo_curve_to(cr, 196, 236, 188, 230, 188, 220);
  cairo_line_to(cr, 188, 218);
  cairo_line_to(cr, 232, 218);
  cairo_line_to(cr, 232, 206);
  cairo_line_to(cr, 188, 206);
  cairo_line_to(cr, 186, 130);
  cairo_close_path(cr);
  part(cr, p, col::brown);
  ellipse(cr, 167, 176, 8, 12);  // a knot hole
  part(cr, p, col::navy);
  bushAt(cr, p, {{128, 104, 26}, {160, 86, 30}, {200, 100, 26}, {146, 128, 24}, {186, 126, 22}},
         col::green);
  subjectAt(cr, p, 5, 300, 140, 0.8);
  moonAt(cr, p, 432, 116, 30);
  starAt(cr, p, 392, 186, 16, 10);
  starAt(cr, p, 452, 190, 13, -8);
  starAt(cr, p, 386, 92, 12, 20);
}

void pageButterfly(cairo_t* cr, const Pen& p) {
  pageGround(cr, p, 236, true);
  flowerAt(cr, p, 132, 232, 120, 32);
  flowerAt(cr, p, 440, 202, 88, 26);
  subjectAt(cr, p, 6, 285, 145, 0.85);
}

}  // namespace artgen
