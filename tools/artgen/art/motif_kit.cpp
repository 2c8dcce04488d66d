/*
 * Paints puzzle scenes with cairo: one function picks a scene by its number, and the others are
 * building blocks that a scene calls with its own places and colours. Painting goes from back to
 * front, so a later call covers an earlier one and the order of calls is part of the picture. Many
 * sizes are fractions of a radius or height, so a block scales as a whole. Y grows downwards.
 */
#include "art/motif_kit.hpp"

#include <cmath>

#include "core/rng.hpp"

namespace artgen {

void drawMotif(cairo_t* cr, int n) {
  static void (*const motifs[10])(cairo_t*) = {motifCat, motifFireTruck, motifHouse, motifSailboat,
                                               motifCow, motifTrain,     motifFish,  motifRocket,
                                               motifDog, motifLion};
  Saved s(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // n counts from 1: 1 gives index 0, the cat, 10 gives the lion, and 11 wraps round to the cat.
  // It must not be below 1, because the remainder keeps its sign and 0 would give index -1.
  motifs[(n - 1) % 10](cr);
}

void skyBand(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1) {
  cairo_rectangle(cr, kWideL, y0, kWideR - kWideL, y1 - y0);
  fillGradient(cr, top, bottom, y0, y1);
}

void groundBand(cairo_t* cr, double y, Rgb c, double wave, double period) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, kWideL, kMotif + 10);
  // The 2424 units from kWideL to kWideR are 303 steps of 8, so the crest ends exactly on the
  // right edge. The shape closes 10 units below the square, which keeps its bottom outline out of
  // the square.
  for (double x = kWideL; x <= kWideR; x += 8) {
    cairo_line_to(cr, x, y + wave * std::sin(x / period * 2 * M_PI));
  }
  cairo_line_to(cr, kWideR, kMotif + 10);
  cairo_close_path(cr);
  fillGradient(cr, lighter(c, 0.15), darker(c, 0.1), y - wave, kMotif, true);
  stroke(cr, ink(c), kLine);
}

void sun(cairo_t* cr, double x, double y, double r, bool face) {
  const double L = kLine * r / 58;  // outlines keep their weight at any size
  const Rgb ray = hex(0xffb81a);
  for (int i = 0; i < 12; ++i) {
    // Undone after each ray; otherwise the moves and turns would add up.
    Saved s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, i * M_PI / 6);
    roundedRect(cr, r * 1.12, -r * 0.11, r * 0.42, r * 0.22, r * 0.11);
    shapeFlat(cr, ray, L * 0.7);
  }
  circle(cr, x, y, r);
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.95, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.78, 0.1);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  stroke(cr, ink(ray), L * 0.8);
  if (face) {
    circle(cr, x - r * 0.32, y - r * 0.12, r * 0.1);
    circle(cr, x + r * 0.32, y - r * 0.12, r * 0.1);
    fill(cr, col::ink);
    smile(cr, x, y + r * 0.18, r * 0.7, L * 0.7);
    cheek(cr, x - r * 0.55, y + r * 0.2, r * 0.14);
    cheek(cr, x + r * 0.55, y + r * 0.2, r * 0.14);
  }
}

void fluffyCloud(cairo_t* cr, double x, double y, double w, double h, double alpha) {
  Saved s(cr);
  cloudPath(cr, x, y, w, h);
  // Fill and outline are painted opaque into a group, which is then faded once. Fading them one by
  // one would let the fill show through the inner half of the outline.
  cairo_push_group(cr);
  fillGradient(cr, col::white, hex(0xe4f1ff), y, y + h, true);
  stroke(cr, hex(0x8fb2dd), kLine * 0.7);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

void flower(cairo_t* cr, double x, double y, double r, Rgb petals, Rgb middle) {
  cairo_move_to(cr, x, y + r);
  cairo_line_to(cr, x, y + r * 3);
  stroke(cr, hex(0x2e9e3a), kLine * 0.8);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5 - M_PI / 2;
    circle(cr, x + std::cos(a) * r * 0.75, y + std::sin(a) * r * 0.75, r * 0.55);
    shapeFlat(cr, petals, kLine * 0.6);
  }
  circle(cr, x, y, r * 0.45);
  shapeFlat(cr, middle, kLine * 0.6);
}

void roundTree(cairo_t* cr, double x, double groundY, double h, Rgb leaves) {
  const double trunkW = h * 0.14;
  roundedRect(cr, x - trunkW / 2, groundY - h * 0.5, trunkW, h * 0.5 + 4, trunkW * 0.3);
  shape(cr, col::brown, kLine);
  const double r = h * 0.3;
  // The crown goes on after the trunk and hides its top: the crown reaches down to 0.42 h above
  // the ground, the trunk up to 0.5 h.
  blob(cr, {{x - r * 1.2, groundY - h * 0.55},
            {x - r * 1.1, groundY - h * 0.85},
            {x - r * 0.4, groundY - h * 1.02},
            {x + r * 0.5, groundY - h * 1.0},
            {x + r * 1.2, groundY - h * 0.78},
            {x + r * 1.05, groundY - h * 0.5},
            {x, groundY - h * 0.42}});
  shape(cr, leaves, kLine);
  gloss(cr, x - r * 0.5, groundY - h * 0.86, r * 0.45, r * 0.22, 0.35);
}

void grassTufts(cairo_t* cr, double y0, double y1, Rgb c, unsigned seed) {
  Rng rng(seed);
  for (int i = 0; i < 40; ++i) {
    const double x = rng.range(kWideL + 50, kWideR - 50), y = rng.range(y0, y1);
    cairo_move_to(cr, x - 8, y);
    cairo_line_to(cr, x - 4, y - 12);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 1, y - 16);
    cairo_move_to(cr, x + 8, y);
    cairo_line_to(cr, x + 5, y - 11);
    stroke(cr, darker(c, 0.25), 3.5, 0.8);
  }
}

// A look of 1 shifts the pupil by 0.3 r, so sideways its edge about meets that of the white (0.3 r
// + 0.55 r = 0.85 r). Nothing clips the pupil, so larger values push it out.
void cartoonEye(cairo_t* cr, double x, double y, double r, double lookX, double lookY) {
  ellipse(cr, x, y, r * 0.85, r);
  shapeLine(cr, col::white, col::ink, kLine * 0.6);
  circle(cr, x + lookX * r * 0.3, y + lookY * r * 0.3 + r * 0.1, r * 0.55);
  fill(cr, col::ink);
  circle(cr, x + lookX * r * 0.3 - r * 0.18, y + lookY * r * 0.3 - r * 0.08, r * 0.2);
  fill(cr, col::white);
}

void smile(cairo_t* cr, double x, double y, double w, double line) {
  cairo_new_sub_path(cr);
  // Angles grow clockwise on the screen, so this is the lower part of the circle. For w = 50 the
  // mouth is about 40 wide and its lowest point lies 7.5 below y.
  cairo_arc(cr, x, y - w * 0.35, w * 0.5, M_PI * 0.2, M_PI * 0.8);
  stroke(cr, col::ink, line);
}

void cheek(cairo_t* cr, double x, double y, double r) {
  ellipse(cr, x, y, r * 1.2, r * 0.8);
  fill(cr, hex(0xff6f8f), 0.45);
}

void wheel(cairo_t* cr, double x, double y, double r) {
  circle(cr, x, y, r);
  shape(cr, hex(0x3b3b4a), kLine);
  circle(cr, x, y, r * 0.5);
  shape(cr, col::grey, kLine * 0.7);
  circle(cr, x, y, r * 0.14);
  fill(cr, hex(0x3b3b4a));
}

}  // namespace artgen
