// The menu's corner buttons: piece count as a grid of 4, 9 or 16 tiles, the turning arrow
// for rotated pieces, the colouring-book button, and the invisible touch-catcher.
#include <cmath>

#include "art/art.hpp"
#include "core/draw.hpp"

namespace artgen {
namespace {

const Rgb kTileColours[] = {hex(0xf2403a), hex(0xffb01b), hex(0x3cc43c), hex(0x2a8cf0),
                            hex(0x9b4ee0), hex(0xff5aa8), hex(0x1fc8b4), hex(0xff8c19)};

void pieceGrid(cairo_t* cr, int g) {
  const double w = 88, h = 79;
  tileButton(cr, 2, 2, w - 4, h - 5, 18, hex(0xfff3d6));
  const double side = 54, x0 = (w - side) / 2, y0 = (h - 4 - side) / 2 + 1;
  const double gap = g == 2 ? 4 : (g == 3 ? 3 : 2.4);
  const double cell = (side - gap * (g - 1)) / g;
  for (int r = 0; r < g; ++r)
    for (int c = 0; c < g; ++c) {
      const double x = x0 + c * (cell + gap), y = y0 + r * (cell + gap);
      const Rgb col = kTileColours[(r * g + c + r) % 8];
      roundedRect(cr, x, y, cell, cell, cell * 0.22);
      fillGradient(cr, lighter(col, 0.25), col, y, y + cell, true);
      stroke(cr, ink(col), g == 4 ? 1.4 : 2);
    }
}

void rotationButton(cairo_t* cr) {
  const double c = 43, r = 40;
  roundButton(cr, c, c, r, hex(0x2fb8ff));
  // Two arrows chasing each other round: reads the same at every angle while it spins.
  for (int k = 0; k < 2; ++k) {
    Saved s(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, k * M_PI);
    const double ar = 22;
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, 0, 0, ar, -0.35, -M_PI + 0.5);
      stroke(cr, pass == 0 ? ink(col::orange) : col::yellow, pass == 0 ? 12 : 7);
    }
    // Arrow head at the anticlockwise end.
    const double a = -M_PI + 0.5;
    const Pt p{std::cos(a) * ar, std::sin(a) * ar};
    const Pt t{-std::sin(a), std::cos(a)};  // direction of travel (anticlockwise)
    const Pt n{std::cos(a), std::sin(a)};
    polygon(cr, {{p.x + t.x * 12, p.y + t.y * 12},
                 {p.x + n.x * 11 - t.x * 2, p.y + n.y * 11 - t.y * 2},
                 {p.x - n.x * 11 - t.x * 2, p.y - n.y * 11 - t.y * 2}});
    shapeLine(cr, col::yellow, ink(col::orange), 2.6);
  }
}

void colouringBookButton(cairo_t* cr) {
  const double c = 46.5;
  roundButton(cr, c, c, 44, hex(0xff6fb0));
  // An open book with a rainbow page and a crayon lying across it.
  Saved s(cr);
  cairo_translate(cr, c, c + 3);
  for (int side : {-1, 1}) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -16);
    cairo_curve_to(cr, side * 10, -22, side * 22, -22, side * 28, -18);
    cairo_line_to(cr, side * 28, 16);
    cairo_curve_to(cr, side * 22, 12, side * 10, 12, 0, 18);
    cairo_close_path(cr);
    shapeLine(cr, col::white, col::ink, 2.4);
  }
  const Rgb bands[] = {col::red, col::orange, col::yellow, col::green, col::blue};
  for (int i = 0; i < 5; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 14, 8, 12 - i * 2.2, M_PI, 2 * M_PI);
    stroke(cr, bands[i], 2.2);
  }
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -23, -10 + i * 8);
    cairo_line_to(cr, -6, -12 + i * 8);
    stroke(cr, hex(0x9aa4b8), 1.8);
  }
  // The crayon.
  cairo_rotate(cr, -0.7);
  roundedRect(cr, -8, -32, 16, 40, 3);
  shapeLine(cr, col::blue, col::ink, 2.2);
  cairo_rectangle(cr, -8, -20, 16, 8);
  fill(cr, col::white, 0.7);
  polygon(cr, {{-8, 8}, {8, 8}, {0, 22}});
  shapeLine(cr, col::tan, col::ink, 2.2);
  polygon(cr, {{-3, 16}, {3, 16}, {0, 22}});
  fill(cr, col::blue);
}

}  // namespace

void addButtonPictures(Pictures& out) {
  out.push_back({"piecebutton1.png", [](cairo_t* cr) { pieceGrid(cr, 2); }});
  out.push_back({"piecebutton2.png", [](cairo_t* cr) { pieceGrid(cr, 3); }});
  out.push_back({"piecebutton3.png", [](cairo_t* cr) { pieceGrid(cr, 4); }});
  out.push_back({"piecerotbutton.png", rotationButton});
  out.push_back({"coloringbook/images/coloringbook.png", colouringBookButton});
  // Takes touches but shows nothing: the faintest white over the whole screen.
  out.push_back({"coloringbook/images/catchimage.png", [](cairo_t* cr) {
                   cairo_set_source_rgba(cr, 1, 1, 1, 2 / 255.0);
                   cairo_paint(cr);
                 }});
}

}  // namespace artgen
