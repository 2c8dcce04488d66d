// The colouring pages and their menu buttons.
#include "art/lineart.hpp"

#include <algorithm>
#include <string>

#include "art/art.hpp"

namespace artgen {

// Line art is multiplied over the paint, so its dark is a neutral grey: any tint would
// stain every colour the child lays.
void part(cairo_t* cr, const Pen& pen, Rgb c) {
  fill(cr, pen.coloured ? c : col::white, 1, true);
  stroke(cr, pen.coloured ? ink(c) : hex(0x222222), pen.line);
}

void detail(cairo_t* cr, const Pen& pen, double weight) {
  // On a page even the finest line stays bold enough to see and to paint up to.
  stroke(cr, pen.coloured ? col::ink : hex(0x222222),
         pen.line * (pen.coloured ? weight : std::max(weight, 0.8)));
}

void dot(cairo_t* cr, const Pen& pen, double x, double y, double r) {
  circle(cr, x, y, r);
  fill(cr, pen.coloured ? col::ink : hex(0x222222));
}

const LineArt& lineArt(int n) {
  // Buttons 2, 3, 5, 7, 9 and 11 are upright, so those motifs are the tall ones.
  static const LineArt arts[12] = {
      {drawCar, 20, 30, 280, 200, pageCar},
      {drawFlowerPot, 80, 0, 220, 210, pageFlowerPot},
      {drawIceCream, 85, 0, 215, 210, pageIceCream},
      {drawFishArt, 15, 20, 285, 195, pageFish},
      {drawOwl, 75, 0, 250, 210, pageOwl},
      {drawButterfly, 20, 10, 280, 200, pageButterfly},
      {drawPenguin, 80, 0, 220, 210, pagePenguin},
      {drawTurtle, 15, 30, 285, 200, pageTurtle},
      {drawBunny, 80, 0, 220, 210, pageBunny},
      {drawDino, 10, 10, 290, 205, pageDino},
      {drawTeddy, 70, 0, 230, 210, pageTeddy},
      {drawWhale, 10, 20, 290, 200, pageWhale},
  };
  return arts[(n - 1) % 12];
}

void subjectAt(cairo_t* cr, const Pen& page, int n, double x, double y, double k) {
  const LineArt& art = lineArt(n);
  Saved s(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -(art.x0 + art.x1) / 2, -(art.y0 + art.y1) / 2);
  art.draw(cr, Pen{page.coloured, page.line / k, false});
}

namespace {

// The page: white everywhere, the drawing in the part of the screen the bar and the
// buttons leave free.
void colouringPage(cairo_t* cr, int n) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  Saved s(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  lineArt(n).page(cr, Pen{false, 5.5, false});
}

void motifButton(cairo_t* cr, int n, double w, double h) {
  const LineArt& art = lineArt(n);
  // A little picture card: white paper, coloured frame, the coloured motif inside.
  const Rgb frames[] = {col::red, col::orange, col::yellow, col::green, col::blue, col::purple};
  const Rgb frame = frames[(n - 1) % 6];
  roundedRect(cr, 1.5, 2.5, w - 3, h - 3, 7);
  fill(cr, col::ink, 0.25);
  roundedRect(cr, 1.5, 1, w - 3, h - 3.5, 7);
  fill(cr, frame, 1, true);
  stroke(cr, ink(frame), 1.5);
  roundedRect(cr, 5, 4.5, w - 10, h - 10.5, 4);
  fill(cr, col::white);
  Saved s(cr);
  roundedRect(cr, 5, 4.5, w - 10, h - 10.5, 4);
  cairo_clip(cr);
  const double bw = art.x1 - art.x0, bh = art.y1 - art.y0;
  const double k = std::min((w - 14) / bw, (h - 15) / bh);
  cairo_translate(cr, w / 2, (h - 6) / 2 + 1);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -(art.x0 + art.x1) / 2, -(art.y0 + art.y1) / 2);
  art.draw(cr, Pen{true, 4.0 / (k * 1.6)});
}

}  // namespace

void addLineArtPictures(Pictures& out) {
  for (int n = 1; n <= 12; ++n) {
    const std::string num = std::to_string(n);
    out.push_back({"coloringbook/images/colorimage" + num + ".png",
                   [n](cairo_t* cr) { colouringPage(cr, n); }});
    const bool wide = n == 1 || n == 4 || n == 6 || n == 8 || n == 10 || n == 12;
    const double w = wide ? 72 : 55, h = wide ? 60 : 70;
    out.push_back({"coloringbook/images/motiveBtn" + num + ".png",
                   [n, w, h](cairo_t* cr) { motifButton(cr, n, w, h); }});
  }
}

}  // namespace artgen
