/*
 * Builds small vector symbols from cairo paths: a jigsaw piece outline, a pointing hand, a set of
 * icons and a tile that carries one of them. The hand and the icons are drawn in fixed design
 * units of 64 and 40, and a transform scales them to the requested size, line widths included. The
 * tile calls the icon drawing, and the puzzle icon in turn uses the jigsaw outline. The outline
 * function only adds a path and leaves the painting to its caller, while the others paint
 * directly.
 */
#include "art/symbols.hpp"

#include <cmath>

namespace artgen {

// Sides are given in the order top, right, bottom, left: 0 is straight, 1 has a knob pointing out
// and -1 a hollow of the same shape. As the knob is symmetrical about the middle of its side, a 1
// fits exactly into the -1 of an equal neighbouring piece. The size s must not be zero, because
// the directions are divided by it.
void jigsawPath(cairo_t* cr, double cx, double cy, double s, const int sides[4]) {
  const double h = s / 2, knob = s * 0.13, neck = s * 0.09;
  // Corners, clockwise from the top left; each side runs from corner i to corner i+1.
  const Pt c[4] = {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
  cairo_new_sub_path(cr);
  cairo_move_to(cr, c[0].x, c[0].y);
  for (int i = 0; i < 4; ++i) {
    const Pt a = c[i], b = c[(i + 1) % 4];
    const Pt d{(b.x - a.x) / s, (b.y - a.y) / s};  // unit direction along the side
    // With y pointing down and the corners taken clockwise, this turn faces outwards: the top side
    // has d = (1, 0) and n = (0, -1), which is up.
    const Pt n{d.y, -d.x};                         // outward normal
    if (sides[i] == 0) {
      cairo_line_to(cr, b.x, b.y);
      continue;
    }
    // The value scales the distance from the side, so its sign alone turns a knob into a hollow.
    const double k = sides[i];
    const Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Maps a position along the side, measured from its middle, and a distance outwards to picture
    // coordinates, so the same knob numbers serve the four directions.
    auto at = [&](double along, double out) {
      return Pt{m.x + d.x * along + n.x * out * k, m.y + d.y * along + n.y * out * k};
    };
    const Pt p1 = at(-neck, 0), p2 = at(neck, 0);
    cairo_line_to(cr, p1.x, p1.y);
    const Pt q1 = at(-neck * 0.6, knob * 0.7), q2 = at(-knob * 1.6, knob * 1.9);
    // For s = 100 the knob is 13, so its top lies 27.3 beyond the side, while the neck opens 9 to
    // either side of the middle. Bounds around a piece must allow for this overhang.
    const Pt top = at(0, knob * 2.1);
    cairo_curve_to(cr, q1.x, q1.y, q2.x, q2.y, top.x, top.y);
    const Pt r1 = at(knob * 1.6, knob * 1.9), r2 = at(neck * 0.6, knob * 0.7);
    cairo_curve_to(cr, r1.x, r1.y, r2.x, r2.y, p2.x, p2.y);
    cairo_line_to(cr, b.x, b.y);
  }
  cairo_close_path(cr);
}

// The fingertip is the anchor: the finger is centred on cx and starts one design unit below top,
// so the hand hangs below the spot it points at. With size 128 the scale is 2 and the 2.4 lines
// come out 4.8 wide.
void pointingHand(cairo_t* cr, double cx, double top, double size) {
  const double k = size / 64;
  Saved s(cr);
  cairo_translate(cr, cx, top);
  cairo_scale(cr, k, k);
  const Rgb skin = hex(0xffd2a8), line = hex(0x8a4e3a);
  // The gradient follows the part's own top and bottom, so each part is shaded separately and
  // stands out from the one beneath.
  auto piece = [&](double x, double y, double w, double h, double r) {
    roundedRect(cr, x, y, w, h, r);
    fillGradient(cr, lighter(skin, 0.25), skin, y, y + h, true);
    stroke(cr, line, 2.4);
  };
  // Sleeve cuff, fist, the pointing finger, the three folded fingers and the thumb.
  roundedRect(cr, -15, 52, 32, 11, 4);
  shapeLine(cr, col::blue, ink(col::blue), 2.4);
  piece(-15, 22, 32, 33, 10);
  // The finger reaches down to y = 35, over the fist that starts at 22. The folded fingers must
  // come next, as they lie on top of both.
  piece(-6, 1, 12, 34, 6);
  for (int i = 0; i < 3; ++i) piece(2, 24 + i * 9, 19, 10, 5);
  {
    Saved t(cr);
    cairo_translate(cr, -8, 38);
    // The thumb is drawn level around its own origin and then turned; the block ends the turn
    // before the nail is painted.
    cairo_rotate(cr, -0.35);
    piece(-9, -6, 22, 11, 5.5);
  }
  roundedRect(cr, -3.2, 3.5, 6.4, 6, 2.5);  // the nail
  fill(cr, col::white, 0.75);
}

// Draws around the origin in a 40 unit square that is then scaled and moved to (cx, cy), so size
// 80 doubles the shapes and their 2.2 lines. A value without a case paints nothing. New icons
// should stay close to -20 to 20, since nothing clips them here.
void icon(cairo_t* cr, Icon which, double cx, double cy, double size) {
  Saved s(cr);
  cairo_translate(cr, cx, cy);
  const double k = size / 40;
  cairo_scale(cr, k, k);
  const double L = 2.2;
  switch (which) {
    case Icon::Cat:
      // The ears come before the head so that the head covers their lower edges.
      polygon(cr, {{-15, -4}, {-13, -19}, {-3, -11}});
      shape(cr, col::orange, L);
      polygon(cr, {{15, -4}, {13, -19}, {3, -11}});
      shape(cr, col::orange, L);
      ellipse(cr, 0, 2, 17, 14);
      shape(cr, col::orange, L);
      circle(cr, -6, 0, 2.4);
      circle(cr, 6, 0, 2.4);
      fill(cr, col::ink);
      polygon(cr, {{-2, 5}, {2, 5}, {0, 7.5}});
      fill(cr, col::pink);
      break;
    case Icon::Car:
      roundedRect(cr, -18, -4, 36, 12, 4);
      shape(cr, col::red, L);
      polygon(cr, {{-10, -4}, {-6, -13}, {8, -13}, {12, -4}});
      shapeLine(cr, hex(0x9fe2ff), ink(col::red), L);
      circle(cr, -10, 9, 5);
      circle(cr, 10, 9, 5);
      shapeLine(cr, hex(0x3b3b4a), col::ink, L);
      break;
    case Icon::Fish:
      polygon(cr, {{8, 0}, {19, -9}, {19, 9}});
      shape(cr, col::orange, L);
      ellipse(cr, -3, 0, 15, 10);
      shape(cr, col::orange, L);
      circle(cr, -10, -2, 2.2);
      fill(cr, col::ink);
      break;
    case Icon::Sun:
      star(cr, 0, 0, 19, 13, 12, 0, 0.6);
      shape(cr, hex(0xffb81a), L);
      circle(cr, 0, 0, 11);
      shape(cr, col::yellow, L);
      break;
    case Icon::Boat:
      polygon(cr, {{-1, -18}, {-1, 4}, {14, 4}});
      shapeLine(cr, col::white, col::ink, L);
      polygon(cr, {{-4, -12}, {-4, 4}, {-14, 4}});
      shape(cr, col::yellow, L);
      polygon(cr, {{-18, 6}, {18, 6}, {12, 15}, {-12, 15}});
      shape(cr, col::red, L);
      break;
    case Icon::Star:
      star(cr, 0, 1, 18, 8, 5, 0, 0.5);
      shape(cr, col::yellow, L);
      break;
    case Icon::Heart:
      heart(cr, 0, 2, 36);
      shape(cr, col::red, L);
      break;
    case Icon::Flower:
      for (int i = 0; i < 5; ++i) {
        // Starting at -pi / 2 puts the first petal at the top, at (0, -11) for i = 0, and the
        // others follow in steps of 72 degrees.
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        circle(cr, std::cos(a) * 9, std::sin(a) * 9 - 2, 7.5);
        shape(cr, col::pink, L);
      }
      circle(cr, 0, -2, 6);
      shape(cr, col::yellow, L);
      break;
    case Icon::Rocket:
      // The turn applies to the rest of this case and is undone when s restores the state on
      // return.
      cairo_rotate(cr, 0.6);
      polygon(cr, {{-8, 8}, {-14, 16}, {-5, 14}});
      shape(cr, col::red, L);
      polygon(cr, {{8, 8}, {14, 16}, {5, 14}});
      shape(cr, col::red, L);
      ellipse(cr, 0, -2, 8, 18);
      shapeLine(cr, col::white, col::ink, L);
      circle(cr, 0, -4, 4);
      shapeLine(cr, hex(0x8fd8ff), col::ink, L * 0.8);
      polygon(cr, {{-4, 16}, {4, 16}, {0, 22}});
      fill(cr, col::orange);
      break;
    case Icon::Balloon:
      ellipse(cr, 0, -4, 13, 15);
      shape(cr, col::blue, L);
      cairo_move_to(cr, 0, 11);
      cairo_curve_to(cr, 4, 14, -4, 17, 1, 20);
      stroke(cr, col::ink, 1.4);
      break;
    case Icon::Apple:
      blob(cr, {{0, -10}, {12, -12}, {16, 2}, {8, 16}, {0, 13}, {-8, 16}, {-16, 2}, {-12, -12}});
      shape(cr, col::red, L);
      ellipse(cr, 5, -15, 6, 3);
      fill(cr, col::green);
      break;
    case Icon::Tree:
      roundedRect(cr, -3, 2, 6, 16, 2);
      shape(cr, col::brown, L);
      circle(cr, 0, -5, 14);
      shape(cr, col::green, L);
      break;
    case Icon::Bird:
      ellipse(cr, 0, 2, 15, 12);
      shape(cr, col::sky, L);
      polygon(cr, {{14, 0}, {21, 3}, {14, 6}});
      fill(cr, col::orange);
      ellipse(cr, -4, 5, 8, 5);
      shape(cr, col::blue, L * 0.8);
      circle(cr, 6, -2, 2);
      fill(cr, col::ink);
      break;
    case Icon::Train:
      roundedRect(cr, -17, -6, 24, 16, 3);
      shape(cr, col::green, L);
      roundedRect(cr, 3, -14, 14, 24, 3);
      shape(cr, col::red, L);
      roundedRect(cr, -13, -14, 7, 9, 1.5);
      shape(cr, hex(0x3b3b4a), L);
      circle(cr, -10, 12, 5);
      circle(cr, 10, 12, 5);
      shapeLine(cr, hex(0x3b3b4a), col::ink, L);
      break;
    case Icon::Duck:
      ellipse(cr, -2, 6, 16, 10);
      shape(cr, col::yellow, L);
      circle(cr, 6, -7, 8);
      shape(cr, col::yellow, L);
      polygon(cr, {{13, -7}, {20, -5}, {13, -2}});
      fill(cr, col::orange);
      circle(cr, 8, -9, 1.8);
      fill(cr, col::ink);
      break;
    case Icon::Butterfly:
      // The two upper wings meet at x = 0 and are painted by one call; the dark body comes last
      // and covers the seam.
      ellipse(cr, -9, -5, 9, 9);
      ellipse(cr, 9, -5, 9, 9);
      shape(cr, col::purple, L);
      ellipse(cr, -7, 8, 6, 6);
      ellipse(cr, 7, 8, 6, 6);
      shape(cr, col::pink, L);
      ellipse(cr, 0, 1, 2.4, 12);
      fill(cr, col::ink);
      break;
    case Icon::Note:
      circle(cr, -8, 12, 6);
      circle(cr, 10, 8, 6);
      fill(cr, col::ink);
      polygon(cr,
              {{-3, 12}, {-3, -14}, {15, -18}, {15, 8}, {13, 8}, {13, -12}, {-1, -9}, {-1, 12}});
      fill(cr, col::ink);
      break;
    case Icon::Ball:
      circle(cr, 0, 0, 16);
      shape(cr, col::yellow, L);
      cairo_save(cr);
      // The clip is 1 smaller than the ball and ends with the restore below; the outline is then
      // drawn again over the ends of the red band.
      circle(cr, 0, 0, 15);
      cairo_clip(cr);
      cairo_rectangle(cr, -16, -5, 32, 10);
      fill(cr, col::red);
      cairo_restore(cr);
      circle(cr, 0, 0, 16);
      stroke(cr, ink(col::yellow), L);
      break;
    case Icon::Moon:
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI);
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, 8, -6, 14, 2 * M_PI, 0);
      // Under the even-odd rule the area inside both circles stays empty, so the second circle
      // cuts into the first. The rule is part of the saved state and does not outlast this call.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      fill(cr, hex(0xfff2a8), 1, true);
      stroke(cr, hex(0xc99a2a), L);
      break;
    // The braces are needed because a jump to a later case may not pass an initialised variable in
    // the same scope.
    case Icon::Puzzle: {
      const int sides[4] = {1, 1, -1, -1};
      // Knobs point up and right and add about 6.6 units there, so the square is shifted left and
      // down by 1 to offset some of that.
      jigsawPath(cr, -1, 1, 24, sides);
      shape(cr, col::orange, L);
      break;
    }
    case Icon::Crayon:
      cairo_rotate(cr, 0.7);
      roundedRect(cr, -5, -14, 10, 24, 2);
      shape(cr, col::purple, L);
      polygon(cr, {{-5, 10}, {5, 10}, {0, 19}});
      shape(cr, col::tan, L);
      break;
    case Icon::Dino:
      blob(cr, {{-18, 8},
                {-6, -2},
                {6, -2},
                {10, -12},
                {18, -12},
                {18, -4},
                {12, 2},
                {10, 12},
                {-6, 12}});
      shape(cr, col::green, L);
      circle(cr, 14, -8, 1.6);
      fill(cr, col::ink);
      break;
    case Icon::House:
      polygon(cr, {{-16, -2}, {0, -16}, {16, -2}});
      shape(cr, col::red, L);
      cairo_rectangle(cr, -12, -2, 24, 18);
      shape(cr, col::yellow, L);
      cairo_rectangle(cr, -3, 6, 6, 10);
      fill(cr, col::blue);
      break;
    case Icon::Drum:
      ellipse(cr, 0, 6, 16, 8);
      shape(cr, col::red, L);
      // The rectangle covers the upper half of the bottom ellipse, leaving only its curved lower
      // edge in view.
      cairo_rectangle(cr, -16, -6, 32, 12);
      shape(cr, col::red, L);
      ellipse(cr, 0, -6, 16, 6);
      shapeLine(cr, col::white, col::ink, L);
      cairo_move_to(cr, 4, -10);
      cairo_line_to(cr, 16, -20);
      stroke(cr, col::brown, 3);
      break;
    case Icon::Piano:
      roundedRect(cr, -18, -10, 36, 22, 3);
      shapeLine(cr, col::white, col::ink, L);
      for (int i = 1; i < 6; ++i) {
        cairo_move_to(cr, -18 + i * 6, -10);
        cairo_line_to(cr, -18 + i * 6, 12);
      }
      // One stroke paints the five key lines gathered in the loop.
      stroke(cr, col::ink, 1);
      for (int i : {1, 2, 4}) {
        // Black keys are 4 wide and centred on a key line: i = 1 gives the line at x = -12 and a
        // key from -14 to -10.
        cairo_rectangle(cr, -18 + i * 6 - 2, -10, 4, 12);
        fill(cr, col::ink);
      }
      break;
  }
}

// Tile, disc and icon are stacked in that order and scale with size. For size 100 at (0, 0) the
// corner radius is 24, the disc has radius 33 around (50, 48) and the icon is 50 wide, which keeps
// it within the disc's diameter of 66.
void appTile(cairo_t* cr, double x, double y, double size, Rgb face, Icon which) {
  tileButton(cr, x, y, size, size, size * 0.24, face);
  circle(cr, x + size / 2, y + size * 0.48, size * 0.33);
  fill(cr, col::white, 0.9);
  icon(cr, which, x + size / 2, y + size * 0.48, size * 0.5);
}

}  // namespace artgen
