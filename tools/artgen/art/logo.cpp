// The logo screen: the studio's picture, the game family's picture behind the turning
// puzzle piece, the piece, the tapping hand, and the colouring-book badge in the corner.
#include <cmath>

#include "art/art.hpp"
#include "art/motif_kit.hpp"
#include "art/symbols.hpp"
#include "core/backdrop.hpp"
#include "core/rng.hpp"

namespace artgen {
namespace {

const std::vector<Rgb> kRainbowLetters = {hex(0xf2403a), hex(0xff8c19), hex(0xffc21b),
                                          hex(0x3cc43c), hex(0x2a8cf0), hex(0x9b4ee0)};

// The sunburst fills the whole stretch its run-ons reach, its rays long enough for the
// corners of a 1:2 or a 21:9 screen; the glow is the same on every shape.
void sunburst(cairo_t* cr, const Area& world, double cx, double cy, Rgb a, Rgb b, int rays) {
  cairo_rectangle(cr, world.x0, world.y0, world.x1 - world.x0, world.y1 - world.y0);
  fill(cr, a);
  for (int i = 0; i < rays; ++i) {
    const double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a0) * 900, cy + std::sin(a0) * 900);
    cairo_line_to(cr, cx + std::cos(a1) * 900, cy + std::sin(a1) * 900);
    cairo_close_path(cr);
    fill(cr, b);
  }
  const double glow = 480 * 0.7;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, glow);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_rectangle(cr, world.x0, world.y0, world.x1 - world.x0, world.y1 - world.y0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The studio: a smiling sun-flower mark over the name "Tilly Studio".
void studioScreen(cairo_t* cr) {
  sunburst(cr, worldOf("zanduscreen.jpg"), 240, 130, hex(0x6fd0ff), hex(0x8fdcff), 20);
  const double cx = 240, cy = 118;
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    circle(cr, cx + std::cos(a) * 48, cy + std::sin(a) * 48, 26);
    shape(cr, kRainbowLetters[i % 6], 3.5);
  }
  circle(cr, cx, cy, 44);
  shape(cr, col::yellow, 3.5);
  circle(cr, cx - 14, cy - 6, 5);
  circle(cr, cx + 14, cy - 6, 5);
  fill(cr, col::ink);
  smile(cr, cx, cy + 10, 30, 3.5);
  cheek(cr, cx - 26, cy + 10, 6);
  cheek(cr, cx + 26, cy + 10, 6);
  titleText(cr, "Tilly Studio", 240, 262, 50, kRainbowLetters, 4, 3);
}

void confettiPiece(cairo_t* cr, Rng& rng, int i, double x, double y) {
  const Rgb colours[] = {col::red, col::yellow, col::green, col::blue, col::purple, col::pink};
  Saved s(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rng.range(0, M_PI));
  if (i % 3 == 0)
    star(cr, 0, 0, 7, 3, 5, 0, 0.4);
  else
    roundedRect(cr, -5, -2.5, 10, 5, 2);
  fill(cr, colours[i % 6], 0.9);
}

void confetti(cairo_t* cr, const Area& world, double w, double h, unsigned seed) {
  Rng rng(seed);
  for (int i = 0; i < 50; ++i) {
    const double x = rng.range(0, w), y = rng.range(0, h);
    if (std::hypot(x - w / 2, y - h / 2) < 130) continue;  // keep the middle free for the piece
    confettiPiece(cr, rng, i, x, y);
  }
  // As thick around the picture, where a tall or wide screen shows more.
  Rng more(seed + 1);
  int i = 0;
  scatterOutside(more, world, {0, 0, w, h}, 360,
                 [&](double x, double y) { confettiPiece(cr, more, i++, x, y); });
}

// The game family: the name "Tilly" on a sunburst with room in the middle for the piece.
void familyScreen(cairo_t* cr) {
  const Area world = worldOf("wimbloscreen.jpg");
  sunburst(cr, world, 240, 160, hex(0xffd84a), hex(0xffe37a), 24);
  confetti(cr, world, 480, 320, 12);
  circle(cr, 240, 160, 118);
  fill(cr, col::white, 0.35);
  titleText(cr, "Tilly", 240, 56, 54, kRainbowLetters, 4, 3);
}

void logoPiece(cairo_t* cr) {
  // The body sits in the middle of the picture, so the piece turns about its own middle.
  const int sides[4] = {1, 1, -1, -1};
  const double c = 193 / 2.0, body = 122;
  {
    Saved s(cr);
    cairo_translate(cr, 2.5, 3.5);
    jigsawPath(cr, c, c, body, sides);
    fill(cr, col::ink, 0.25);
  }
  jigsawPath(cr, c, c, body, sides);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 20, 0, 160);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.62, 0.3);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.28, 0.2);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  stroke(cr, ink(col::red), 5);
  gloss(cr, c - 28, c - 34, 20, 9, 0.55);
  // A face, so the quarter turns are easy to follow.
  circle(cr, c - 20, c - 8, 10);
  circle(cr, c + 20, c - 8, 10);
  fill(cr, col::white);
  circle(cr, c - 18, c - 6, 5.5);
  circle(cr, c + 22, c - 6, 5.5);
  fill(cr, col::ink);
  smile(cr, c, c + 16, 36, 4.5);
  cheek(cr, c - 36, c + 12, 7);
  cheek(cr, c + 36, c + 12, 7);
}

// A pencil standing on its end, tip up at (x, tipY), `len` long.
void pencil(cairo_t* cr, double x, double tipY, double len, double turn, Rgb colour) {
  Saved s(cr);
  cairo_translate(cr, x, tipY);
  cairo_rotate(cr, turn);
  const double w = 13, cone = 18;
  roundedRect(cr, -w / 2, cone - 2, w, len - cone + 2, 3);
  shape(cr, colour, 2.5);
  cairo_rectangle(cr, -w / 2 + 1.5, cone + 7, w - 3, 6);
  fill(cr, col::white, 0.55);
  polygon(cr, {{-w / 2, cone}, {w / 2, cone}, {0, 0}});
  shape(cr, col::tan, 2.5);
  polygon(cr, {{-2.6, 6.5}, {2.6, 6.5}, {0, 0}});
  fill(cr, colour);
}

// Advertises the colouring book: a cup of pencils and a rainbow drawing on the desk. The
// logo's hand taps the piece just above and left of this corner, so everything keeps to
// the right-hand column of the picture and, further left, to its bottom strip (the upper
// left stays clear: picture x below 72, and above y 118 wherever x is below 150).
void colouringBadge(cairo_t* cr) {
  // The drawing, lying on the desk along the bottom, a little turned.
  {
    Saved page(cr);
    cairo_translate(cr, 136, 145);
    cairo_rotate(cr, -0.05);
    roundedRect(cr, -58, -19, 118, 42, 6);
    fill(cr, col::ink, 0.22);
    roundedRect(cr, -60, -22, 118, 42, 6);
    shapeLine(cr, col::white, col::ink, 2.5);
    Saved clip(cr);
    roundedRect(cr, -58, -20, 114, 38, 5);
    cairo_clip(cr);
    const Rgb bands[] = {col::red, col::orange, col::yellow, col::green, col::blue, col::purple};
    for (int i = 0; i < 6; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, -26, 16, 30 - i * 4.5, M_PI, 2 * M_PI);
      stroke(cr, bands[i], 4.5);
    }
    circle(cr, 11, -8, 7);
    shape(cr, col::yellow, 2);
  }
  // The cup, its pencils standing in it.
  const Rgb pencils[] = {col::blue, col::green, col::red, col::yellow};
  const double tips[] = {30, 14, 22, 40}, turns[] = {-0.12, -0.03, 0.05, 0.14};
  for (int i = 0; i < 4; ++i) {
    pencil(cr, 166 + i * 14, tips[i], 104, turns[i], pencils[i]);
  }
  const double cupL = 156, cupR = 220, cupT = 98, cupB = 166;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cupL, cupT);
  cairo_line_to(cr, cupR, cupT);
  cairo_line_to(cr, cupR - 4, cupB - 6);
  cairo_curve_to(cr, cupR - 5, cupB, cupR - 8, cupB, cupR - 12, cupB);
  cairo_line_to(cr, cupL + 12, cupB);
  cairo_curve_to(cr, cupL + 8, cupB, cupL + 5, cupB, cupL + 4, cupB - 6);
  cairo_close_path(cr);
  fillGradient(cr, hex(0xff8fc4), hex(0xff4f9a), cupT, cupB, true);
  stroke(cr, ink(col::pink), 3.5);
  roundedRect(cr, cupL - 3, cupT - 6, cupR - cupL + 6, 12, 6);
  shape(cr, hex(0xff6fb0), 3);
  heart(cr, (cupL + cupR) / 2, 134, 30);
  shape(cr, col::white, 2.5);
  gloss(cr, cupL + 14, cupT + 22, 6, 14, 0.4);
}

}  // namespace

void addLogoPictures(Pictures& out) {
  addBackdrop(out, "zanduscreen.jpg", studioScreen);
  addBackdrop(out, "wimbloscreen.jpg", familyScreen);
  out.push_back({"zandupiece.png", logoPiece});
  out.push_back({"hand.png", [](cairo_t* cr) { pointingHand(cr, 34, 2, 60); }});
  out.push_back({"colorad.png", colouringBadge});
}

}  // namespace artgen
