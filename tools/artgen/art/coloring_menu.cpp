// The colouring book's menu: a soft sky, a painter bear who rises from behind the hill,
// the hill with an easel and pins for the twelve picture buttons, and the blank sheet for
// free drawing.
#include <cmath>

#include "art/art.hpp"
#include "art/motif_kit.hpp"

namespace artgen {

void addColoringDrawingPictures(Pictures& out);

namespace {

// The menu pictures are 570 by 360 over the 480 by 320 screen: screen point (x, y) lies at
// (x + 45, y + 20) in them.
constexpr double kOx = 45, kOy = 20;

void menuSky(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 570, 360);
  fillGradient(cr, hex(0x8fd8ff), hex(0xfff3d8), 0, 360);
  const Rgb bands[] = {col::red, col::orange, col::yellow, col::green, col::blue, col::purple};
  for (int i = 0; i < 6; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 300, 330, 300 - i * 16, M_PI, 2 * M_PI);
    stroke(cr, bands[i], 16, 0.35);
  }
  for (const Pt& c : {Pt{20, 40}, Pt{220, 20}, Pt{420, 60}, Pt{120, 150}}) {
    cloudPath(cr, c.x, c.y, 120, 44);
    fill(cr, col::white, 0.85, true);
    stroke(cr, hex(0x9fc0e8), 2.5, 0.8);
  }
}

// The bear's head sits in the upper right of its picture, so that it peeks out beside the
// blank sheet and over the hill; its body stays hidden behind the hill.
void painterBear(cairo_t* cr) {
  const Rgb fur = hex(0xc98a4a), light = hex(0xf2d2a6);
  const double hx = 140, hy = 60;
  // Body (behind the hill).
  ellipse(cr, hx - 10, 160, 62, 56);
  shape(cr, fur, 3.5);
  for (int side : {-1, 1}) {
    circle(cr, hx + side * 42, hy - 38, 17);
    shape(cr, fur, 3.5);
    circle(cr, hx + side * 42, hy - 38, 8);
    fill(cr, light);
  }
  circle(cr, hx, hy, 50);
  shape(cr, fur, 3.5);
  // A red beret.
  ellipse(cr, hx - 6, hy - 44, 34, 12);
  shape(cr, col::red, 3);
  circle(cr, hx - 6, hy - 56, 4);
  fill(cr, darker(col::red, 0.3));
  ellipse(cr, hx, hy + 18, 24, 18);
  fill(cr, light);
  ellipse(cr, hx, hy + 10, 9, 6.5);
  fill(cr, hex(0x4a2a1a));
  for (int side : {-1, 1}) {
    circle(cr, hx + side * 19, hy - 8, 7);
    fill(cr, col::ink);
    circle(cr, hx + side * 19 - 2, hy - 10, 2.4);
    fill(cr, col::white);
    cheek(cr, hx + side * 34, hy + 12, 8);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, hx, hy + 18, 10, 0.3, M_PI - 0.3);
  stroke(cr, col::ink, 3);
  // The raised paw with a brush, a dab of paint on its tip.
  Saved s(cr);
  cairo_translate(cr, 186, 70);
  cairo_rotate(cr, 0.35);
  roundedRect(cr, -4, -52, 8, 44, 3);
  shapeLine(cr, col::blue, col::ink, 2.5);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -5, -52);
  cairo_curve_to(cr, -7, -62, -2, -70, 0, -74);
  cairo_curve_to(cr, 2, -70, 7, -62, 5, -52);
  cairo_close_path(cr);
  shapeLine(cr, col::pink, col::ink, 2.5);
  circle(cr, 0, 0, 13);
  shape(cr, fur, 3.5);
}

void menuForeground(cairo_t* cr) {
  // The big hill the bear hides behind: its top at about y 120 on the screen in the middle.
  const Rgb hill = hex(0x7fd24e);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 360);
  cairo_line_to(cr, 0, 262 + kOy);
  cairo_curve_to(cr, 120 + kOx, 250 + kOy, 160 + kOx, 118 + kOy, 300 + kOx, 116 + kOy);
  cairo_curve_to(cr, 420 + kOx, 116 + kOy, 450 + kOx, 240 + kOy, 570, 250 + kOy);
  cairo_line_to(cr, 570, 360);
  cairo_close_path(cr);
  fillGradient(cr, lighter(hill, 0.15), darker(hill, 0.1), 116 + kOy, 360, true);
  stroke(cr, ink(hill), 3.5);
  // A meadow in front.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, 360);
  for (double x = 0; x <= 570; x += 5) cairo_line_to(cr, x, 300 + 7 * std::sin(x / 45));
  cairo_line_to(cr, 570, 360);
  cairo_close_path(cr);
  fillGradient(cr, hex(0x5cc443), hex(0x3fae36), 290, 360, true);
  stroke(cr, ink(hex(0x5cc443)), 3);
  for (int i = 0; i < 18; ++i) {
    const double x = 20 + i * 31, y = 322 + (i % 3) * 10;
    const Rgb petals[] = {col::red, col::yellow, col::pink, col::white, col::purple};
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * M_PI / 5;
      circle(cr, x + std::cos(a) * 3.5, y + std::sin(a) * 3.5, 2.8);
      fill(cr, petals[i % 5]);
    }
    circle(cr, x, y, 2);
    fill(cr, col::orange);
  }
  // The easel the blank sheet stands on (the sheet is centred at (238, 100) on screen).
  const double ex = 238 + kOx, top = 100 + kOy;
  for (int side : {-1, 1}) {
    cairo_move_to(cr, ex + side * 30, top + 40);
    cairo_line_to(cr, ex + side * 56, top + 140);
    stroke(cr, ink(col::brown), 10);
    cairo_move_to(cr, ex + side * 30, top + 40);
    cairo_line_to(cr, ex + side * 56, top + 140);
    stroke(cr, col::brown, 6);
  }
  roundedRect(cr, ex - 64, top + 52, 128, 10, 4);
  shape(cr, col::brown, 2.5);
  // A pin for every picture button, where its top edge hangs.
  const Pt pins[12] = {{141, 19}, {115, 79}, {420, 11}, {346, 5},  {347, 65},  {45, 63},
                       {53, 126}, {425, 83}, {443, 145}, {139, 152}, {210, 206}, {292, 193}};
  const Rgb pinColours[] = {col::red, col::blue, col::yellow, col::green, col::purple, col::orange};
  for (int i = 0; i < 12; ++i) {
    const double x = pins[i].x + kOx, y = pins[i].y + kOy;
    circle(cr, x, y - 1, 5.5);
    shape(cr, pinColours[i % 6], 1.8);
    circle(cr, x - 1.6, y - 2.8, 1.5);
    fill(cr, col::white, 0.8);
  }
}

// The blank sheet: white paper, nearly opaque, with a dashed edge that says "draw here".
void blankSheet(cairo_t* cr) {
  roundedRect(cr, 4, 5, 101, 103, 6);
  fill(cr, col::ink, 0.18);
  roundedRect(cr, 3, 3, 101, 103, 6);
  fill(cr, col::white, 0.94, true);
  stroke(cr, hex(0x8a9ab8), 2);
  const double dash[] = {6, 5};
  cairo_set_dash(cr, dash, 2, 0);
  roundedRect(cr, 10, 10, 87, 89, 4);
  stroke(cr, hex(0xb8c4d8), 1.6);
  cairo_set_dash(cr, nullptr, 0, 0);
  star(cr, 84, 22, 8, 3.2, 4);
  fill(cr, col::yellow);
  star(cr, 92, 34, 4, 1.6, 4);
  fill(cr, col::orange);
}

}  // namespace

void addColoringPictures(Pictures& out) {
  addColoringDrawingPictures(out);
  out.push_back({"coloringbook/images/menusky.png", menuSky});
  out.push_back({"coloringbook/images/menucharacter.png", painterBear});
  out.push_back({"coloringbook/images/menuBG.png", menuForeground});
  out.push_back({"coloringbook/images/transparentoverlay.png", blankSheet});
}

}  // namespace artgen
