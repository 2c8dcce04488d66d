// The grown-ups' pictures page: its button on the info screen, adding and taking away a
// photo, and printing a page.
#include "art/art.hpp"
#include "core/draw.hpp"

namespace artgen {
namespace {

// A little photo: a white card with a sky, a hill and a sun, centred on (cx, cy).
void snapshot(cairo_t* cr, double cx, double cy, double w, double h) {
  roundedRect(cr, cx - w / 2, cy - h / 2, w, h, 3);
  shape(cr, col::white, 2);
  Saved s(cr);
  const double m = w * 0.1;
  roundedRect(cr, cx - w / 2 + m, cy - h / 2 + m, w - 2 * m, h - 2 * m, 2);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - w / 2, cy - h / 2, w, h);
  fill(cr, hex(0x9edcff));
  circle(cr, cx + w * 0.2, cy - h * 0.16, w * 0.1);
  fill(cr, col::yellow);
  ellipse(cr, cx - w * 0.12, cy + h * 0.42, w * 0.5, h * 0.4);
  fill(cr, col::green);
}

void picturesButton(cairo_t* cr) {
  roundButton(cr, 28, 28, 25, hex(0x4f8ff0));
  snapshot(cr, 28, 29, 30, 24);
}

void addPhoto(cairo_t* cr) {
  roundButton(cr, 32, 32, 29, hex(0x3cc43c));
  snapshot(cr, 29, 33, 32, 26);
  circle(cr, 44, 20, 10);
  shape(cr, col::white, 2);
  Saved s(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 38.5, 20);
  cairo_line_to(cr, 49.5, 20);
  cairo_move_to(cr, 44, 14.5);
  cairo_line_to(cr, 44, 25.5);
  stroke(cr, hex(0x2a9a2a), 3.5);
}

void removePhoto(cairo_t* cr) {
  roundButton(cr, 14, 14, 12, hex(0xf2403a));
  Saved s(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k : {-1, 1}) {
    cairo_move_to(cr, 14 - 5, 14 - 5 * k);
    cairo_line_to(cr, 14 + 5, 14 + 5 * k);
  }
  stroke(cr, col::white, 3.5);
}

// A printer with a sheet coming out of it.
void printButton(cairo_t* cr) {
  roundButton(cr, 28, 28, 25, hex(0xff9a2a));
  roundedRect(cr, 19, 13, 18, 12, 2);
  shape(cr, col::white, 2);
  roundedRect(cr, 12, 22, 32, 15, 4);
  shape(cr, hex(0x6b7a8c), 2);
  roundedRect(cr, 18, 31, 20, 13, 2);
  shape(cr, col::white, 2);
  for (int i = 0; i < 2; ++i) {
    cairo_move_to(cr, 21, 36 + i * 4);
    cairo_line_to(cr, 35, 36 + i * 4);
  }
  stroke(cr, col::ink, 1.3, 0.5);
}

}  // namespace

void addOwnPicturesPictures(Pictures& out) {
  out.push_back({"picturesbutton.png", picturesButton});
  out.push_back({"addphoto.png", addPhoto});
  out.push_back({"removephoto.png", removePhoto});
  out.push_back({"printbutton.png", printButton});
}

}  // namespace artgen
