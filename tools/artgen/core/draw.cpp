/*
 * Provides the colour arithmetic, path builders and painters that pictures are drawn with. They
 * work together through the cairo context's current path: a builder adds an outline, then a
 * painter fills or strokes it and, unless asked to preserve it, clears it. The composite pieces,
 * such as buttons, shines and title letters, build and paint their own paths, so call them with no
 * unfinished path pending, or it gets painted along with theirs.
 */
#include "core/draw.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {

// Takes 0xRRGGBB and ignores higher bits: 0xff8c19 gives about 1, 0.549 and 0.098.
Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
// t is not clamped, so values outside 0 to 1 run past the two colours.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
// Darkens the fill by 55%, then goes 45% of the way to one shared dark tone, which ties all
// outlines together. For white, red goes from 1 to 0.45 and then to about 0.35.
Rgb ink(Rgb fill) { return mix(darker(fill, 0.55), hex(0x3a2a4f), 0.45); }

namespace col {
// Filled in at program start by running hex, so read them from functions, not from another file's
// static initialisers, which may run earlier.
const Rgb white = hex(0xffffff), cream = hex(0xfff6e0), ink = hex(0x3a2a4f), red = hex(0xf2403a),
          orange = hex(0xff8c19), yellow = hex(0xffd11b), lime = hex(0x9be22e),
          green = hex(0x3cc43c), teal = hex(0x1fc8b4), sky = hex(0x5cc8ff), blue = hex(0x2a7de8),
          navy = hex(0x25306e), purple = hex(0x9b4ee0), pink = hex(0xff5aa8), brown = hex(0xa8643a),
          tan = hex(0xf0c48a), grey = hex(0xb8bfcc), skin = hex(0xffcfa0);
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side, so the corner arcs can't overlap: a 200 by 40 box
  // with r = 30 uses 20.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  // Without a new sub-path, cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

// The path isn't part of the state cairo saves, so the outline outlives the restore. Only the
// scaling is undone, and a later stroke keeps an even width all round.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  Saved s(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  circle(cr, 0, 0, 1);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turnDegrees, double roundness) {
  std::vector<Pt> pts;
  // y grows downwards, so -90 degrees points the first tip straight up. Five points make ten
  // corners, 36 degrees apart, alternating between outer and inner radius.
  const double start = -M_PI / 2 + turnDegrees * M_PI / 180;
  for (int i = 0; i < points * 2; ++i) {
    const double a = start + i * M_PI / points;
    const double r = (i % 2 == 0) ? outer : inner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  if (roundness <= 0) {
    polygon(cr, pts);
    return;
  }
  // Rounded tips: cut each corner and bridge it with a curve through the corner.
  const size_t n = pts.size();
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < n; ++i) {
    const Pt p = pts[i], a = pts[(i + n - 1) % n], b = pts[(i + 1) % n];
    // The share of each edge cut off at either end. At roundness 1 the cuts meet in the middle of
    // the edge and no straight part is left.
    const double k = roundness * 0.5;
    const Pt pa{p.x + (a.x - p.x) * k, p.y + (a.y - p.y) * k};
    const Pt pb{p.x + (b.x - p.x) * k, p.y + (b.y - p.y) * k};
    if (i == 0)
      cairo_move_to(cr, pa.x, pa.y);
    else
      cairo_line_to(cr, pa.x, pa.y);
    cairo_curve_to(cr, p.x, p.y, p.x, p.y, pb.x, pb.y);
  }
  cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.45);
  cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.5, cy - s * 0.75, cx, cy - s * 0.3);
  cairo_curve_to(cr, cx + s * 0.5, cy - s * 0.75, cx + s * 0.9, cy - s * 0.1, cx, cy + s * 0.45);
  cairo_close_path(cr);
}

namespace {
// Each segment runs from p1 to p2, and the neighbours p0 and p3 set its slope at the ends. With t
// = 1 this is the usual Catmull-Rom curve; with t = 0 the control points fall on the ends and the
// segments are straight. Fewer than two points add nothing to the path.
void catmull(cairo_t* cr, const std::vector<Pt>& p, bool closed, double t) {
  const size_t n = p.size();
  if (n < 2) return;
  // A closed curve wraps its index, so -1 of 5 points becomes (-1 + 5) % 5 = 4. An open one
  // repeats its end points instead.
  auto at = [&](long i) {
    if (closed) return p[(i % long(n) + long(n)) % long(n)];
    return p[std::clamp<long>(i, 0, long(n) - 1)];
  };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  const long segs = closed ? long(n) : long(n) - 1;
  for (long i = 0; i < segs; ++i) {
    const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) * t / 6, p1.y + (p2.y - p0.y) * t / 6,
                   p2.x - (p3.x - p1.x) * t / 6, p2.y - (p3.y - p1.y) * t / 6, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr);
}
}  // namespace

void blob(cairo_t* cr, const std::vector<Pt>& pts, double tension) {
  catmull(cr, pts, true, tension);
}
void curve(cairo_t* cr, const std::vector<Pt>& pts, double tension) {
  catmull(cr, pts, false, tension);
}

void polygon(cairo_t* cr, const std::vector<Pt>& pts) {
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i == 0)
      cairo_move_to(cr, pts[i].x, pts[i].y);
    else
      cairo_line_to(cr, pts[i].x, pts[i].y);
  }
  cairo_close_path(cr);
}

void cloudPath(cairo_t* cr, double x, double y, double w, double h) {
  // Bumps along the top, a gently rounded flat bottom.
  const double base = y + h;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + h * 0.35, base);
  // cairo_arc joins each bump to the last with a straight line. The arcs go clockwise from the
  // bottom left, and the last ends at 2.5 pi, pointing straight down, so closing the path draws
  // the flat base.
  cairo_arc(cr, x + h * 0.35, base - h * 0.35, h * 0.35, M_PI / 2, 3 * M_PI / 2 - 0.2);
  cairo_arc(cr, x + w * 0.34, y + h * 0.45, h * 0.36, M_PI * 1.05, M_PI * 1.85);
  cairo_arc(cr, x + w * 0.58, y + h * 0.4, h * 0.4, M_PI * 1.15, M_PI * 1.95);
  cairo_arc(cr, x + w - h * 0.38, base - h * 0.38, h * 0.38, M_PI * 1.35, M_PI * 2.5);
  cairo_close_path(cr);
}

void fill(cairo_t* cr, Rgb c, double alpha, bool preserve) {
  setColour(cr, c, alpha);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
}

void stroke(cairo_t* cr, Rgb c, double width, double alpha, bool preserve) {
  setColour(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  preserve ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
}

void fillGradient(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, bool preserve) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Measures the path first, so the shading spans exactly its height wherever it sits. The fill
// keeps the path for the outline; with no outline the path must be cleared by hand, or it would
// join the next shape.
void shape(cairo_t* cr, Rgb c, double line) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  fillGradient(cr, lighter(c, 0.22), darker(c, 0.06), y0, y1, true);
  if (line > 0)
    stroke(cr, ink(c), line);
  else
    cairo_new_path(cr);
}

void shapeFlat(cairo_t* cr, Rgb c, double line) {
  fill(cr, c, 1, true);
  if (line > 0)
    stroke(cr, ink(c), line);
  else
    cairo_new_path(cr);
}

void shapeLine(cairo_t* cr, Rgb c, Rgb l, double width) {
  fill(cr, c, 1, true);
  stroke(cr, l, width);
}

// Paints a unit circle whose white fades to nothing at the rim. The scaling stretches it along its
// own axes before the turn of about 29 degrees lifts its right end.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  Saved s(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.5);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  circle(cr, 0, 0, 1);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  Saved s(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.05, 0.2, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.05, 0.2, 0);
  cairo_set_source(cr, p);
  circle(cr, 0, 0, 1);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb face) {
  groundShadow(cr, cx, cy + r * 0.1, r * 1.02, r * 1.02, 0.25);
  // With r = 100 the face has radius 94 and its line is 9 wide, so the rim ends at 98.5, just
  // inside r.
  circle(cr, cx, cy, r * 0.94);
  fillGradient(cr, lighter(face, 0.3), darker(face, 0.12), cy - r, cy + r, true);
  stroke(cr, ink(face), r * 0.09);
  circle(cr, cx, cy, r * 0.78);
  stroke(cr, lighter(face, 0.45), r * 0.05, 0.6);
  gloss(cr, cx - r * 0.32, cy - r * 0.42, r * 0.42, r * 0.22, 0.5);
}

void tileButton(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb face) {
  // The shadow goes down first and reaches lower than the tile: for h = 100 it spans 4 to 101
  // while the tile spans 3 to 95, so a strip shows below.
  roundedRect(cr, x, y + h * 0.04, w, h * 0.97, radius);
  fill(cr, col::ink, 0.18);
  roundedRect(cr, x + w * 0.03, y + h * 0.03, w * 0.94, h * 0.92, radius);
  fillGradient(cr, lighter(face, 0.28), darker(face, 0.08), y, y + h, true);
  stroke(cr, ink(face), std::min(w, h) * 0.05);
  roundedRect(cr, x + w * 0.1, y + h * 0.07, w * 0.8, h * 0.3, radius * 0.6);
  fill(cr, col::white, 0.18);
}

// Draws the text one byte at a time, so it must be plain ASCII. Colours repeat in turn, counting
// spaces too: with three colours the fourth letter takes the first again. An empty list means
// orange.
void titleText(cairo_t* cr, const char* text, double cx, double baseline, double size,
               const std::vector<Rgb>& colours, double outline, double bounce) {
  Saved s(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t all;
  cairo_text_extents(cr, text, &all);
  double x = cx - all.x_advance / 2;
  const std::string str(text);
  // Outline pass for every letter first, so neighbours' outlines never cover a letter.
  for (int pass = 0; pass < 3; ++pass) {
    double pen = x;
    for (size_t i = 0; i < str.size(); ++i) {
      const char glyph[2] = {str[i], 0};
      cairo_text_extents_t e;
      cairo_text_extents(cr, glyph, &e);
      // Depends only on the letter's index, so the shadow, outline and fill of a letter land in
      // step on all three passes.
      const double lift = bounce * std::sin(i * 1.9);
      const double tilt = bounce * 0.012 * std::cos(i * 2.3);
      // Undoes the letter's shift and tilt at the end of each turn, so pen is always measured from
      // the caller's origin.
      Saved g(cr);
      // The first pass is a drop shadow, a little below the letter.
      const double drop = pass == 0 ? outline * 0.6 : 0;
      cairo_translate(cr, pen + e.x_advance / 2, baseline - lift + drop);
      cairo_rotate(cr, tilt);
      cairo_move_to(cr, -e.x_advance / 2, 0);
      cairo_text_path(cr, glyph);
      const Rgb c = colours.empty() ? col::orange : colours[i % colours.size()];
      if (pass == 0) {
        stroke(cr, col::ink, outline * 2.2, 0.35);
      } else if (pass == 1) {
        // Half the stroke falls inside the letter and is covered by the fill pass, which leaves a
        // visible rim `outline` wide.
        stroke(cr, ink(c), outline * 2);
      } else {
        fillGradient(cr, lighter(c, 0.35), c, -size * 0.75, 0, false);
      }
      pen += e.x_advance;
    }
  }
}

}  // namespace artgen
