/*
 * Draws the stock scenery of the pages, with nearly every measure derived from the position and
 * size passed in, so one prop serves at many scales. Each function traces its shapes from back to
 * front and lets later ones hide loose ends, such as a stem's top or a balloon's knot. The crown
 * of a tree and the petals of a flower both go through bushAt, which merges overlapping circles
 * into one outline, and pageGround feeds fixed point lists to groundLine. No state is kept between
 * calls.
 */
#include "art/lineart_scenery.hpp"

#include <algorithm>
#include <cmath>

namespace artgen {

void sunAt(cairo_t* cr, const Pen& p, double x, double y, double r) {
  for (int i = 0; i < 8; ++i) {
    // The extra 22.5 degrees turns the rays so that none points straight up or sideways. With r =
    // 17 they run from about 22 to 28 units from the centre.
    const double a = i * M_PI / 4 + M_PI / 8;
    cairo_move_to(cr, x + std::cos(a) * r * 1.32, y + std::sin(a) * r * 1.32);
    cairo_line_to(cr, x + std::cos(a) * r * 1.62, y + std::sin(a) * r * 1.62);
  }
  detail(cr, p, 1);
  circle(cr, x, y, r);
  part(cr, p, col::yellow);
  dot(cr, p, x - r * 0.34, y - r * 0.14, r * 0.1);
  dot(cr, p, x + r * 0.34, y - r * 0.14, r * 0.1);
  cairo_new_sub_path(cr);
  // Symmetric about half pi, which points down on screen, hence a smile.
  cairo_arc(cr, x, y + r * 0.02, r * 0.45, M_PI * 0.22, M_PI * 0.78);
  detail(cr, p);
}

void cloudAt(cairo_t* cr, const Pen& p, double x, double y, double w, double h) {
  cloudPath(cr, x, y, w, h);
  part(cr, p, col::white);
}

void moonAt(cairo_t* cr, const Pen& p, double x, double y, double r) {
  // The full disc less a disc shifted towards the upper right: a crescent facing left.
  const double d = r * 0.55, r2 = r * 0.85;
  // (xi, ±yi) are the points where the two circles cross, with the second centre d along x. For r
  // = 30: d = 16.5, r2 = 25.5, xi is about 15.8 and yi about 25.5. r must be positive, since d
  // divides, and new ratios must keep the circles crossing or the root turns negative.
  const double xi = (d * d + r * r - r2 * r2) / (2 * d), yi = std::sqrt(r * r - xi * xi);
  Saved s(cr);
  cairo_translate(cr, x, y);
  // Turns the shift direction from straight right to the upper right.
  cairo_rotate(cr, -0.5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, r, std::atan2(yi, xi), 2 * M_PI - std::atan2(yi, xi));
  // Runs backwards from the upper crossing through the left side of the smaller disc to the lower
  // one, which hollows out the crescent.
  cairo_arc_negative(cr, d, 0, r2, std::atan2(-yi, xi - d), std::atan2(yi, xi - d));
  cairo_close_path(cr);
  part(cr, p, col::yellow);
}

void starAt(cairo_t* cr, const Pen& p, double x, double y, double r, double turnDegrees) {
  star(cr, x, y, r, r * 0.5, 5, turnDegrees, 0.35);
  part(cr, p, col::yellow);
}

void heartAt(cairo_t* cr, const Pen& p, double x, double y, double size) {
  heart(cr, x, y, size);
  part(cr, p, col::red);
}

void bushAt(cairo_t* cr, const Pen& p, const std::vector<Circle>& circles, Rgb colour) {
  // The outline of the union: every circle stroked twice as wide, then every inside filled,
  // which covers the inner half of each stroke and the strokes inside the shape.
  for (const auto& c : circles) circle(cr, c.x, c.y, c.r);
  // Half of a stroke lies outside its circle, so doubling the width leaves p.line visible once the
  // inside is filled.
  stroke(cr, p.coloured ? ink(colour) : hex(0x222222), p.line * 2);
  for (const auto& c : circles) circle(cr, c.x, c.y, c.r);
  // Uncoloured pages still need the white fill, as it is what hides the strokes inside the shape.
  // Overlaps stay solid under cairo's winding rule; even-odd would punch holes in them.
  fill(cr, p.coloured ? colour : col::white);
}

void treeAt(cairo_t* cr, const Pen& p, double x, double groundY, double h) {
  const double trunkW = h * 0.15;
  cairo_new_sub_path(cr);
  // The trunk runs up to 0.6 h, while the crown hangs down to about 0.47 h at the middle, so its
  // flat top is hidden.
  cairo_move_to(cr, x - trunkW * 0.5, groundY - h * 0.6);
  cairo_line_to(cr, x - trunkW * 0.5, groundY - h * 0.1);
  cairo_curve_to(cr, x - trunkW * 0.5, groundY - 4, x - trunkW, groundY, x - trunkW * 1.1, groundY);
  cairo_line_to(cr, x + trunkW * 1.1, groundY);
  cairo_curve_to(cr, x + trunkW, groundY, x + trunkW * 0.5, groundY - 4, x + trunkW * 0.5,
                 groundY - h * 0.1);
  cairo_line_to(cr, x + trunkW * 0.5, groundY - h * 0.6);
  cairo_close_path(cr);
  part(cr, p, col::brown);
  // The crown's circles are all multiples of r. The highest one tops out at 1.09 h above the
  // ground, about 118 units for h = 108, which matters when placing a tree near the page's top.
  const double r = h * 0.2, cy = groundY - h * 0.7;
  bushAt(cr, p,
         {{x, cy - r * 0.9, r * 1.05},
          {x - r * 1.1, cy - r * 0.2, r},
          {x + r * 1.1, cy - r * 0.25, r},
          {x - r * 0.6, cy + r * 0.55, r * 0.85},
          {x + r * 0.6, cy + r * 0.55, r * 0.85},
          {x, cy, r * 1.1}},
         col::green);
  for (const Pt& a : {Pt{-0.9, -0.1}, Pt{0.8, 0.35}, Pt{0.05, -1.0}}) {
    circle(cr, x + a.x * r, cy + a.y * r, h * 0.06);
    part(cr, p, col::red);
  }
}

void flowerAt(cairo_t* cr, const Pen& p, double x, double groundY, double stemH, double r) {
  const double headY = groundY - stemH;
  cairo_move_to(cr, x, groundY);
  cairo_curve_to(cr, x - 4, groundY - stemH * 0.4, x + 4, groundY - stemH * 0.7, x, headY);
  detail(cr, p, 1);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, groundY - stemH * 0.3);
  cairo_curve_to(cr, x + r * 0.5, groundY - stemH * 0.55, x + r * 1.2, groundY - stemH * 0.5,
                 x + r * 1.3, groundY - stemH * 0.45);
  cairo_curve_to(cr, x + r * 1.0, groundY - stemH * 0.25, x + r * 0.4, groundY - stemH * 0.2, x,
                 groundY - stemH * 0.3);
  cairo_close_path(cr);
  part(cr, p, col::green);
  std::vector<Circle> petals;
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3 - M_PI / 2;
    // Neighbouring centres are 0.6 r apart and each petal is 0.84 r wide, so they overlap and
    // bushAt gives them one outline. The flower reaches 1.02 r from its middle.
    petals.push_back({x + std::cos(a) * r * 0.6, headY + std::sin(a) * r * 0.6, r * 0.42});
  }
  bushAt(cr, p, petals, col::pink);
  circle(cr, x, headY, r * 0.42);
  part(cr, p, col::yellow);
}

void tulipAt(cairo_t* cr, const Pen& p, double x, double groundY, double h) {
  const double w = h * 0.22, headY = groundY - h;
  cairo_move_to(cr, x, groundY);
  // The stem stops at headY + w, under the cup, whose bottom reaches about 1.2 w below headY.
  cairo_line_to(cr, x, headY + w);
  detail(cr, p, 1);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, groundY - 2);
  cairo_curve_to(cr, x - w * 1.6, groundY - h * 0.3, x - w * 1.4, groundY - h * 0.55, x - w * 1.3,
                 groundY - h * 0.6);
  cairo_curve_to(cr, x - w * 0.5, groundY - h * 0.4, x - w * 0.2, groundY - h * 0.25, x,
                 groundY - 2);
  cairo_close_path(cr);
  part(cr, p, col::green);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x - w, headY);
  cairo_line_to(cr, x - w * 0.45, headY + w * 0.5);
  cairo_line_to(cr, x, headY - w * 0.15);
  cairo_line_to(cr, x + w * 0.45, headY + w * 0.5);
  cairo_line_to(cr, x + w, headY);
  cairo_curve_to(cr, x + w * 1.05, headY + w * 1.6, x - w * 1.05, headY + w * 1.6, x - w, headY);
  cairo_close_path(cr);
  part(cr, p, col::red);
}

void balloonAt(cairo_t* cr, const Pen& p, double x, double y, double r, double toX, double toY) {
  // The knot's tip lies at 1.07 r and the body's bottom point at 1.1 r, so the body hides the tip;
  // the knot in turn hides the start of the string. This needs the order string, knot, body.
  const double knotY = y + r * 1.12;
  cairo_move_to(cr, x, knotY + r * 0.15);
  cairo_curve_to(cr, x - r * 0.5, knotY + (toY - knotY) * 0.4, toX + r * 0.4,
                 knotY + (toY - knotY) * 0.6, toX, toY);
  detail(cr, p, 0.8);
  polygon(
      cr,
      {{x, knotY - r * 0.05}, {x - r * 0.16, knotY + r * 0.18}, {x + r * 0.16, knotY + r * 0.18}});
  part(cr, p, col::red);
  blob(cr, {{x, y - r},
            {x + r * 0.86, y - r * 0.45},
            {x + r * 0.7, y + r * 0.6},
            {x, y + r * 1.1},
            {x - r * 0.7, y + r * 0.6},
            {x - r * 0.86, y - r * 0.45}});
  part(cr, p, col::red);
  cairo_new_sub_path(cr);
  // A short arc at the upper left, drawn as a highlight.
  cairo_arc(cr, x, y, r * 0.6, M_PI * 1.1, M_PI * 1.4);
  detail(cr, p, 0.8);
}

void groundLine(cairo_t* cr, const Pen& p, const std::vector<Pt>& pts) {
  curve(cr, pts);
  detail(cr, p, 1);
}

void pageGround(cairo_t* cr, const Pen& p, double y, bool rising) {
  if (rising) {
    groundLine(cr, p,
               {{108, y}, {240, y - 2}, {320, y - 8}, {360, y - 22}, {400, y - 34}, {474, y - 38}});
  } else {
    groundLine(cr, p, {{108, y}, {358, y}});
  }
}

void wavesLine(cairo_t* cr, const Pen& p, double x0, double x1, double y, double period) {
  // Rounds to whole waves and then stretches them to fill the span: 100 units at a period of 28
  // give 4 waves of 25. The minimum of 1 keeps a short span from dividing by zero below; period
  // itself must not be zero.
  const int n = std::max(1, int(std::lround((x1 - x0) / period)));
  const double step = (x1 - x0) / n;
  cairo_move_to(cr, x0, y);
  for (int i = 0; i < n; ++i) {
    const double a = x0 + i * step;
    // A crest, then a trough. The curve leaves and arrives with the same slope, so consecutive
    // waves join without a corner.
    cairo_curve_to(cr, a + step * 0.3, y - step * 0.3, a + step * 0.7, y + step * 0.3, a + step, y);
  }
  detail(cr, p, 1);
}

}  // namespace artgen
