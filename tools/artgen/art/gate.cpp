// The parents' controls: the gate's card, the digits of its sum drawn as fat marker strokes
// (no font: the same shapes on every machine), the plus and equals signs, the answer box,
// the ten round keys; and the sound switch of the info screen, on and off.
#include <functional>
#include <string>

#include "art/art.hpp"
#include "core/draw.hpp"

namespace artgen {
namespace {

// The digits in a box of 0..1 by 0..1, as strokes.
void digitPath(cairo_t* cr, int d, double x, double y, double w, double h) {
  // Maps a point of the unit box onto the caller's box, v growing downwards. With gateKey's box
  // (24, 15, 22 by 38), u = 0.5 gives x = 35, the middle of its button.
  auto P = [&](double u, double v) { return Pt{x + u * w, y + v * h}; };
  auto move = [&](double u, double v) {
    const Pt p = P(u, v);
    cairo_move_to(cr, p.x, p.y);
  };
  auto line = [&](double u, double v) {
    const Pt p = P(u, v);
    cairo_line_to(cr, p.x, p.y);
  };
  auto bend = [&](double u1, double v1, double u2, double v2, double u3, double v3) {
    const Pt a = P(u1, v1), b = P(u2, v2), c = P(u3, v3);
    cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y);
  };
  auto oval = [&](double u, double v, double ru, double rv) {
    // Drops the current point first. In 6 the stem is already on the path, and without this an arc
    // could be joined to its end by a stray line.
    cairo_new_sub_path(cr);
    ellipse(cr, x + u * w, y + v * h, ru * w, rv * h);
  };
  // Only the path is built here; the caller strokes it. 10 and 11 stand for the two signs, and any
  // other number adds nothing to the path.
  switch (d) {
    case 0:
      oval(0.5, 0.5, 0.34, 0.42);
      break;
    case 1:
      move(0.28, 0.26);
      line(0.56, 0.08);
      line(0.56, 0.92);
      break;
    case 2:
      move(0.18, 0.3);
      bend(0.2, 0.02, 0.84, 0.02, 0.8, 0.34);
      bend(0.76, 0.55, 0.4, 0.7, 0.18, 0.92);
      line(0.84, 0.92);
      break;
    case 3:
      move(0.2, 0.16);
      // A control point may lie outside the box (v = -0.02); the curve itself stays inside, its
      // top near v = 0.07.
      bend(0.5, -0.02, 0.86, 0.1, 0.78, 0.3);
      bend(0.72, 0.45, 0.56, 0.48, 0.44, 0.48);
      bend(0.96, 0.5, 0.86, 0.96, 0.5, 0.93);
      bend(0.36, 0.92, 0.24, 0.88, 0.18, 0.82);
      break;
    case 4:
      move(0.64, 0.92);
      line(0.64, 0.08);
      line(0.14, 0.66);
      line(0.86, 0.66);
      break;
    case 5:
      move(0.8, 0.08);
      line(0.28, 0.08);
      line(0.24, 0.44);
      bend(0.5, 0.34, 0.88, 0.44, 0.84, 0.68);
      bend(0.8, 0.96, 0.34, 0.98, 0.18, 0.84);
      break;
    case 6:
      move(0.74, 0.1);
      // The stem ends at (0.2, 0.68), the leftmost point of the loop (0.5 - 0.3), so the two
      // strokes meet without a gap.
      bend(0.4, 0.08, 0.16, 0.4, 0.2, 0.68);
      oval(0.5, 0.68, 0.3, 0.24);
      break;
    case 7:
      move(0.16, 0.08);
      line(0.84, 0.08);
      line(0.4, 0.92);
      break;
    case 8:
      oval(0.5, 0.28, 0.25, 0.2);
      oval(0.5, 0.7, 0.31, 0.22);
      break;
    case 9:
      oval(0.5, 0.32, 0.3, 0.24);
      // Starts on the loop's rightmost point, 0.5 + 0.3 = 0.8, so the tail grows out of the loop.
      move(0.8, 0.32);
      bend(0.82, 0.6, 0.66, 0.9, 0.3, 0.92);
      break;
    case 10:  // plus
      move(0.5, 0.24);
      line(0.5, 0.76);
      move(0.18, 0.5);
      line(0.82, 0.5);
      break;
    case 11:  // equals
      move(0.18, 0.38);
      line(0.82, 0.38);
      move(0.18, 0.64);
      line(0.82, 0.64);
      break;
  }
}

// A marker stroke: a dark rim, then the colour, round at the ends.
void markerStroke(cairo_t* cr, const std::function<void()>& path, Rgb colour, double width) {
  Saved s(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The path is laid anew before each stroke, widest first, so every layer leaves the edge of the
  // one below showing. Width 8 gives a rim of 12, 2 to each side, and a highlight of 1.76.
  path();
  stroke(cr, ink(colour), width + 4);
  path();
  stroke(cr, colour, width);
  path();
  stroke(cr, col::white, width * 0.22, 0.35);
}

// Indexed by the digit and shared by sumDigit and gateKey, so a digit in the sum has the colour of
// its key.
const Rgb kDigitColours[10] = {hex(0xf2403a), hex(0xff8c19), hex(0xf5b50f), hex(0x3cc43c),
                               hex(0x18b3a8), hex(0x2a8cf0), hex(0x5a5ee8), hex(0x9b4ee0),
                               hex(0xe0468c), hex(0x7a9a1e)};

void sumDigit(cairo_t* cr, int d) {
  // The table ends at 9, so the signs 10 and 11 must not index it.
  const Rgb colour = d < 10 ? kDigitColours[d] : col::navy;
  // The box leaves room for the rim, which reaches 6 beyond the line: the left side of 0 is at 7 +
  // 0.16 * 26 = 11.16, so its rim starts at 5.16.
  markerStroke(
      cr, [=] { digitPath(cr, d, 7, 6, 26, 42); }, colour, 8);
}

void gateKey(cairo_t* cr, int d) {
  // d must be 0..9, as there is no fallback colour here for the signs.
  const Rgb face = kDigitColours[d];
  roundButton(cr, 35, 35, 31, face);
  markerStroke(
      cr, [=] { digitPath(cr, d, 24, 15, 22, 38); }, col::white, 6.5);
}

void gateCard(cairo_t* cr) {
  // The frame line is 6 wide and reaches 3 outside this shape, to 1 from the left and top edges.
  roundedRect(cr, 4, 4, 432, 292, 34);
  fillGradient(cr, hex(0xfffbea), hex(0xffe9b8), 4, 296, true);
  stroke(cr, hex(0xe6a93c), 6);
  roundedRect(cr, 16, 16, 408, 268, 26);
  stroke(cr, col::white, 3, 0.8);
  // A shelf under the keys, and a few soft stars in the corners.
  roundedRect(cr, 30, 128, 380, 160, 24);
  fill(cr, hex(0xf7d98c), 0.45);
  // Drawn after the shelf, because the two lower stars lie on it or across its edge.
  for (Pt p : {Pt{36, 40}, Pt{58, 24}, Pt{404, 270}, Pt{30, 268}}) {
    star(cr, p.x, p.y, 9, 4, 5, 10, 0.4);
    fill(cr, col::yellow, 0.8);
  }
}

void answerSlot(cairo_t* cr) {
  roundedRect(cr, 4, 4, 102, 62, 16);
  fill(cr, col::white, 1, true);
  stroke(cr, hex(0x8aa2c8), 4);
  {
    // The dash is part of cairo's drawing state, so it is set in a scope of its own, after the
    // solid outline.
    Saved s(cr);
    const double dash[] = {7, 6};
    cairo_set_dash(cr, dash, 2, 0);
    roundedRect(cr, 12, 12, 86, 46, 10);
    stroke(cr, hex(0xc3d2ea), 2.5);
  }
}

// A loudspeaker facing right, its cone's mouth at x = cx + size * 0.1.
void speaker(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double s = size;
  polygon(cr, {{cx - s * 0.42, cy - s * 0.16},
               {cx - s * 0.2, cy - s * 0.16},
               {cx + s * 0.1, cy - s * 0.42},
               {cx + s * 0.1, cy + s * 0.42},
               {cx - s * 0.2, cy + s * 0.16},
               {cx - s * 0.42, cy + s * 0.16}});
  // The path is already built, but cairo reads the line join only when it strokes, so setting it
  // here is early enough.
  Saved saved(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fill(cr, colour, 1, true);
  stroke(cr, ink(colour), 2.5);
}

void soundSwitch(cairo_t* cr) {
  roundButton(cr, 30, 30, 27, hex(0x3cc43c));
  // Centred 5 left of the button's middle to leave room for the waves: the cone's mouth is at 25 +
  // 3 = 28.
  speaker(cr, 25, 30, 30, col::white);
  Saved saved(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 2; ++i) {
    // Without a new sub-path, cairo would draw a line from the end of the previous arc. The radii
    // are 8 and 15, each arc opening 0.8 radians above and below the horizontal.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 30, 30, 8 + i * 7, -0.8, 0.8);
    stroke(cr, col::white, 3.5);
  }
}

// The switch when off: a grey button, the loudspeaker and a red cross where the sound was.
void soundOff(cairo_t* cr) {
  roundButton(cr, 30, 30, 27, hex(0x9aa3ad));
  speaker(cr, 25, 30, 30, col::white);
  Saved saved(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both rims go down before either red bar; done bar by bar, the second rim would cut across the
  // first bar.
  for (int pass = 0; pass < 2; ++pass) {
    for (int k : {-1, 1}) {
      cairo_move_to(cr, 36, 30 - 7 * k);
      cairo_line_to(cr, 48, 30 + 7 * k);
    }
    if (pass == 0)
      stroke(cr, ink(col::red), 7.5);
    else
      stroke(cr, col::red, 4.5);
  }
}

}  // namespace

// Only pairs each file name with its drawing function; nothing is drawn here.
void addGatePictures(Pictures& out) {
  out.push_back({"soundswitch.png", soundSwitch});
  out.push_back({"soundoff.png", soundOff});
  out.push_back({"gatecard.png", gateCard});
  out.push_back({"gateslot.png", answerSlot});
  out.push_back({"gateplus.png", [](cairo_t* cr) { sumDigit(cr, 10); }});
  out.push_back({"gateequals.png", [](cairo_t* cr) { sumDigit(cr, 11); }});
  for (int d = 0; d <= 9; ++d) {
    // d is captured by value, since the loop variable is gone once the loop ends.
    out.push_back(
        {"gatedigit" + std::to_string(d) + ".png", [d](cairo_t* cr) { sumDigit(cr, d); }});
    out.push_back({"gatekey" + std::to_string(d) + ".png", [d](cairo_t* cr) { gateKey(cr, d); }});
  }
}

}  // namespace artgen
