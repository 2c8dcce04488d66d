// The twelve colouring motifs. Each is drawn once in a local box of 300 by 210 units,
// either as line art (white regions in dark closed outlines, for colouring) or filled
// with colours (for its small menu button).
#pragma once
#include "core/draw.hpp"

namespace artgen {

struct Pen {
  bool coloured = false;
  double line = 5.5;
};

// Fills the current path (white for line art, the colour for the button) and outlines it.
void part(cairo_t* cr, const Pen& pen, Rgb colour);
// Strokes the current path as an inner line of the drawing.
void detail(cairo_t* cr, const Pen& pen, double weight = 0.75);
// A small solid dark dot (eyes, nostrils).
void dot(cairo_t* cr, const Pen& pen, double x, double y, double r);

struct LineArt {
  void (*draw)(cairo_t*, const Pen&);
  double x0, y0, x1, y1;  // the part of the local box the drawing fills, for the button
};

const LineArt& lineArt(int n);  // n = 1..12

void drawCar(cairo_t*, const Pen&);
void drawFlowerPot(cairo_t*, const Pen&);
void drawIceCream(cairo_t*, const Pen&);
void drawFishArt(cairo_t*, const Pen&);
void drawOwl(cairo_t*, const Pen&);
void drawButterfly(cairo_t*, const Pen&);
void drawPenguin(cairo_t*, const Pen&);
void drawTurtle(cairo_t*, const Pen&);
void drawBunny(cairo_t*, const Pen&);
void drawDino(cairo_t*, const Pen&);
void drawTeddy(cairo_t*, const Pen&);
void drawWhale(cairo_t*, const Pen&);

}  // namespace artgen
