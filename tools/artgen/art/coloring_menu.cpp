// The colouring book's menu: a soft sky, a painter bear who rises from behind the hill,
// the hill with an easel and pins for the twelve picture buttons, and the blank sheet for
// free drawing.
#include <cmath>

#include "art/art.hpp"
#include "art/motif_kit.hpp"
#include "core/backdrop.hpp"
#include "core/rng.hpp"

namespace artgen {

void addColouringDrawingPictures(Pictures& out);

namespace {

// The menu pictures are 570 by 360 over the 480 by 320 screen: screen point (x, y) lies at
// (x + 45, y + 20) in them.
constexpr double kOx = 45, kOy = 20;

// The sky runs on upwards and sideways (its run-ons) with more clouds; the rainbow stays
// one.
void menuSky(cairo_t* cr) {
  const Area world = worldOf("coloringbook/images/menusky.png");
  fillStops(cr, world, {{-300, hex(0x4fb4ff)}, {0, hex(0x8fd8ff)}, {360, hex(0xfff3d8)}});
  const Rgb bands[] = {col::red, col::orange, col::yellow, col::green, col::blue, col::purple};
  for (int i = 0; i < 6; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 300, 330, 300 - i * 16, M_PI, 2 * M_PI);
    stroke(cr, bands[i], 16, 0.35);
  }
  for (const Pt& c : {Pt{20, 40}, Pt{220, 20}, Pt{420, 60}, Pt{120, 150}, Pt{-90, 110},
                      Pt{590, 150}, Pt{60, -120}, Pt{320, -90}, Pt{180, -230}, Pt{450, -260}}) {
    cloudPath(cr, c.x, c.y, 120, 44);
    fill(cr, col::white, 0.85, true);
    stroke(cr, hex(0x9fc0e8), 2.5, 0.8);
  }
}

// The bear's picture is centred at (282, 160) on the screen once it has risen. Its head
// sits in the right half, at about (340, 160) on the screen, in the gap between the blank
// sheet and the picture buttons; it paints the sheet's edge with the brush in its paw.
// Before the rise it stands 64 units lower, and only its ears show over the meadow.
void painterBear(cairo_t* cr) {
  const Rgb fur = hex(0xc98a4a), light = hex(0xf2d2a6);
  const double hx = 158, hy = 106, r = 38;
  ellipse(cr, hx, hy + 74, 52, 46);  // body, behind the meadow
  shape(cr, fur, 3.5);
  ellipse(cr, hx, hy + 80, 30, 28);
  fill(cr, light);
  for (int side : {-1, 1}) {
    circle(cr, hx + side * 30, hy - 30, 13);
    shape(cr, fur, 3.2);
    circle(cr, hx + side * 30, hy - 30, 6);
    fill(cr, light);
  }
  circle(cr, hx, hy, r);
  shape(cr, fur, 3.5);
  // A red beret with its little stalk.
  Saved beret(cr);
  ellipse(cr, hx + 4, hy - 32, 27, 10);
  shape(cr, col::red, 3);
  circle(cr, hx + 6, hy - 42, 3.5);
  fill(cr, darker(col::red, 0.3));
  ellipse(cr, hx - 3, hy + 14, 18, 14);
  fill(cr, light);
  ellipse(cr, hx - 3, hy + 7, 7, 5);
  fill(cr, hex(0x4a2a1a));
  for (int side : {-1, 1}) {
    const double ex = hx - 3 + side * 15;
    circle(cr, ex, hy - 6, 5.5);
    fill(cr, col::ink);
    circle(cr, ex - 1.5, hy - 7.5, 1.9);
    fill(cr, col::white);
    cheek(cr, hx - 3 + side * 26, hy + 10, 6);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, hx - 3, hy + 14, 8, 0.3, M_PI - 0.3);
  stroke(cr, col::ink, 2.6);
  // The paw on the left reaches to the sheet with a brush; a blob of paint on its tip.
  Saved paw(cr);
  cairo_translate(cr, hx - 50, hy + 24);
  cairo_rotate(cr, 0.08);
  roundedRect(cr, -3.5, -44, 7, 38, 3);
  shapeLine(cr, col::blue, col::ink, 2.4);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -4.5, -44);
  cairo_curve_to(cr, -6, -52, -2, -58, 0, -62);
  cairo_curve_to(cr, 2, -58, 6, -52, 4.5, -44);
  cairo_close_path(cr);
  shapeLine(cr, col::pink, col::ink, 2.4);
  circle(cr, 0, 0, 11);
  shape(cr, fur, 3.2);
}

void menuForeground(cairo_t* cr) {
  // A hill on the left under the easel and a low meadow on the right, its edge at about
  // y 206 on the screen, behind which the bear stands. Both run on past the picture's
  // sides, and the meadow down (its run-ons). Only the crests are outlined.
  const Area world = worldOf("coloringbook/images/menuBG.png");
  const Rgb hill = hex(0x7fd24e);
  auto hillCrest = [&] {
    cairo_curve_to(cr, 60 + kOx, 200 + kOy, 130 + kOx, 150 + kOy, 220 + kOx, 160 + kOy);
    cairo_curve_to(cr, 280 + kOx, 168 + kOy, 290 + kOx, 204 + kOy, 340 + kOx, 206 + kOy);
    cairo_curve_to(cr, 420 + kOx, 208 + kOy, 470 + kOx, 200 + kOy, 570, 196 + kOy);
    cairo_curve_to(cr, 610, 194 + kOy, 640, 186 + kOy, world.x1, 182 + kOy);
  };
  auto hillStart = [&] {
    cairo_line_to(cr, world.x0, 262 + kOy);
    cairo_curve_to(cr, world.x0 + 40, 258 + kOy, -30, 254 + kOy, 0, 250 + kOy);
  };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, world.x0, world.y1);
  hillStart();
  hillCrest();
  cairo_line_to(cr, world.x1, world.y1);
  cairo_close_path(cr);
  fillGradient(cr, lighter(hill, 0.15), darker(hill, 0.1), 150 + kOy, 360);
  cairo_new_path(cr);
  cairo_move_to(cr, world.x0, 262 + kOy);
  cairo_curve_to(cr, world.x0 + 40, 258 + kOy, -30, 254 + kOy, 0, 250 + kOy);
  hillCrest();
  stroke(cr, ink(hill), 3.5);
  // Tufts of grass along the meadow's edge in front of the bear.
  for (int i = 0; i < 9; ++i) {
    const double x = 300 + kOx + i * 14, y = 207 + kOy;
    polygon(cr, {{x - 6, y + 4}, {x, y - 9}, {x + 6, y + 4}});
    fill(cr, lighter(hill, 0.1));
  }
  // A meadow in front.
  auto meadowCrest = [&] {
    for (double x = world.x0; x <= world.x1; x += 5)
      cairo_line_to(cr, x, 300 + 7 * std::sin(x / 45));
  };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, world.x0, world.y1);
  meadowCrest();
  cairo_line_to(cr, world.x1, world.y1);
  cairo_close_path(cr);
  fillStops(cr, {world.x0, 280, world.x1, world.y1},
            {{290, hex(0x5cc443)}, {360, hex(0x3fae36)}, {world.y1, hex(0x30992e)}});
  cairo_new_path(cr);
  cairo_move_to(cr, world.x0, 300 + 7 * std::sin(world.x0 / 45));
  meadowCrest();
  stroke(cr, ink(hex(0x5cc443)), 3);
  const Rgb petals[] = {col::red, col::yellow, col::pink, col::white, col::purple};
  auto flower = [&](double x, double y, Rgb c) {
    for (int k = 0; k < 5; ++k) {
      const double a = k * 2 * M_PI / 5;
      circle(cr, x + std::cos(a) * 3.5, y + std::sin(a) * 3.5, 2.8);
      fill(cr, c);
    }
    circle(cr, x, y, 2);
    fill(cr, col::orange);
  };
  for (int i = 0; i < 18; ++i) flower(20 + i * 31, 322 + (i % 3) * 10, petals[i % 5]);
  // The same rows of flowers on past the sides, and further flowers down the meadow.
  for (int i = -3; i < 0; ++i) flower(20 + i * 31, 322 + ((i + 3) % 3) * 10, petals[(i + 5) % 5]);
  for (int i = 18; i < 21; ++i) flower(20 + i * 31, 322 + (i % 3) * 10, petals[i % 5]);
  Rng rng(41);
  int n = 0;
  scatterOutside(rng, {world.x0, 360, world.x1, world.y1 - 6}, {0, 0, 570, 360}, 120,
                 [&](double x, double y) { flower(x, y, petals[n++ % 5]); });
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
  const Pt pins[12] = {{141, 19}, {115, 79}, {420, 11},  {346, 5},   {347, 65},  {45, 63},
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

void addColouringPictures(Pictures& out) {
  addColouringDrawingPictures(out);
  addBackdrop(out, "coloringbook/images/menusky.png", menuSky);
  out.push_back({"coloringbook/images/menucharacter.png", painterBear});
  addBackdrop(out, "coloringbook/images/menuBG.png", menuForeground);
  out.push_back({"coloringbook/images/transparentoverlay.png", blankSheet});
}

}  // namespace artgen
