// The twelve colouring motifs. Each subject is drawn once in a local box of 300 by 210
// units, either as line art (white regions in dark closed outlines, for colouring) or
// filled with colours (for its small menu button). The page puts the subject large in the
// free part of the board and gives it company of its own; the button shows the subject
// with a small setting (a road, waves, the moon...).
#pragma once
#include "core/draw.hpp"

namespace artgen {

struct Pen {
  bool coloured = false;
  double line = 5.5;
  bool setting = true;  // the button's small setting; a page draws a larger one itself
};

// Fills the current path (white for line art, the colour for the button) and outlines it.
void part(cairo_t* cr, const Pen& pen, Rgb colour);
// Strokes the current path as an inner line of the drawing.
void detail(cairo_t* cr, const Pen& pen, double weight = 0.75);
// A small solid dark dot (eyes, nostrils).
void dot(cairo_t* cr, const Pen& pen, double x, double y, double r);

struct LineArt {
  void (*draw)(cairo_t*, const Pen&);  // the subject, in its local box
  double x0, y0, x1, y1;               // the part of the local box the button shows
  void (*page)(cairo_t*, const Pen&);  // the whole colouring page drawing, in page units
};

const LineArt& lineArt(int n);  // n = 1..12

// Draws motif n's subject on a page: its button box's middle at (x, y), k page units to
// a local unit, outlines of the page pen's weight, and no button setting.
void subjectAt(cairo_t* cr, const Pen& page, int n, double x, double y, double k);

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

// The pages, in page units (570 by 360): the free part is about x 95..475, y 70..238.
void pageCar(cairo_t*, const Pen&);
void pageFlowerPot(cairo_t*, const Pen&);
void pageIceCream(cairo_t*, const Pen&);
void pageFish(cairo_t*, const Pen&);
void pageOwl(cairo_t*, const Pen&);
void pageButterfly(cairo_t*, const Pen&);
void pagePenguin(cairo_t*, const Pen&);
void pageTurtle(cairo_t*, const Pen&);
void pageBunny(cairo_t*, const Pen&);
void pageDino(cairo_t*, const Pen&);
void pageTeddy(cairo_t*, const Pen&);
void pageWhale(cairo_t*, const Pen&);

}  // namespace artgen
