// Colouring pages, second half: penguin, turtle, bunny, dinosaur, teddy bear, whale. The
// same free part of the page as the first half (about x 95..475, y 70..238).
#include <cmath>

#include "art/lineart_scenery.hpp"

namespace artgen {

// Composes six colouring pages from a ground line, a few props and one numbered subject placed by
// subjectAt. Helpers such as the igloo, basket and nest take the spot they stand on and build
// upwards from it, while each page function picks positions and the order of drawing, in which
// later items cover earlier ones. Props on the right of a rising ground get a smaller y than those
// on the left, to match the climb in pageGround. Nothing is stored between calls apart from what
// lands on the cairo context.
void igloo(cairo_t* cr, const Pen& p, double x, double groundY, double w) {
  // A curve with both control points 1.3 h up peaks at three quarters of that, about 0.98 h. For w
  // = 104, h is 64.5 and the dome is about 63 high.
  const double h = w * 0.62;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x - w / 2, groundY);
  cairo_curve_to(cr, x - w / 2, groundY - h * 1.3, x + w / 2, groundY - h * 1.3, x + w / 2,
                 groundY);
  cairo_close_path(cr);
  part(cr, p, col::white);
  // Rows of snow blocks.
  Saved s(cr);
  // The dome is traced again as a clip, with the same numbers as the wall; if the two differ, the
  // rows overrun the wall or stop short of it.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x - w / 2, groundY);
  cairo_curve_to(cr, x - w / 2, groundY - h * 1.3, x + w / 2, groundY - h * 1.3, x + w / 2,
                 groundY);
  cairo_close_path(cr);
  cairo_clip(cr);
  for (int row = 1; row <= 2; ++row) {
    const double y = groundY - h * row / 3.0;
    // The lines run far past both sides and the clip trims them to the curve, which spares working
    // out the dome's width at each height.
    cairo_move_to(cr, x - w, y);
    cairo_line_to(cr, x + w, y);
  }
  detail(cr, p);
  // The clip has to go before the door is drawn, or it would cut the door's outline along the
  // ground.
  cairo_reset_clip(cr);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x - w * 0.16, groundY);
  // No new sub-path here: cairo joins the current point to the start of the arc, and that line is
  // the left side of the doorway.
  cairo_arc(cr, x, groundY - w * 0.12, w * 0.16, M_PI, 2 * M_PI);
  cairo_line_to(cr, x + w * 0.16, groundY);
  cairo_close_path(cr);
  part(cr, p, col::navy);
}

// A snowman standing on (x, groundY), 140 units tall at k = 1.
void snowman(cairo_t* cr, const Pen& p, double x, double groundY, double k) {
  Saved s(cr);
  cairo_translate(cr, x, groundY);
  cairo_scale(cr, k, k);
  // Scaling by k also scales stroke widths, so the pen is divided by k to keep lines as thick as
  // on the rest of the page. k must not be zero.
  const Pen q{p.coloured, p.line / k, p.setting};
  // Drawn from the ground up in y-negative units. The balls span 0 to -56, -52 to -92 and -89 to
  // -119, so each one overlaps the ball beneath it a little.
  for (const Circle& ball : {Circle{0, -28, 28}, Circle{0, -72, 20}, Circle{0, -104, 15}}) {
    circle(cr, ball.x, ball.y, ball.r);
    part(cr, q, col::white);
  }
  dot(cr, q, -5, -108, 2.8);
  dot(cr, q, 6, -108, 2.8);
  polygon(cr, {{-1, -103}, {-20, -98}, {-1, -97}});  // the carrot nose
  part(cr, q, col::orange);
  dot(cr, q, 0, -78, 3);
  dot(cr, q, 0, -64, 3);
  roundedRect(cr, -17, -124, 34, 8, 3);
  part(cr, q, col::red);
  roundedRect(cr, -11, -140, 22, 18, 3);
  part(cr, q, col::red);
}

void snowflake(cairo_t* cr, const Pen& p, double x, double y, double r) {
  for (int k = 0; k < 3; ++k) {
    const double a = k * M_PI / 3;
    cairo_move_to(cr, x - std::cos(a) * r, y - std::sin(a) * r);
    cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
  }
  detail(cr, p);
}

void pagePenguin(cairo_t* cr, const Pen& p) {
  pageGround(cr, p, 236, true);
  igloo(cr, p, 166, 234, 104);
  // At x = 400 the ground has climbed 34 units, from 236 to 202, so the snowman's 206 puts its
  // foot just over the line.
  snowman(cr, p, 406, 206, 0.88);
  subjectAt(cr, p, 7, 292, 139, 0.98);
  snowflake(cr, p, 130, 96, 12);
  snowflake(cr, p, 214, 84, 10);
  snowflake(cr, p, 456, 110, 11);
}

void pageTurtle(cairo_t* cr, const Pen& p) {
  sunAt(cr, p, 128, 88, 17);
  cloudAt(cr, p, 318, 62, 86, 34);
  pageGround(cr, p, 229, true);
  flowerAt(cr, p, 449, 192, 40, 20);
  subjectAt(cr, p, 8, 258, 146, 1.32);
}

// A basket of eggs.
void basket(cairo_t* cr, const Pen& p, double x, double bottom) {
  // The handle is the upper half circle, ending at the rim, and is drawn first so that eggs and
  // basket cover it.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, bottom - 50, 40, M_PI * 1.0, M_PI * 2.0);
  detail(cr, p, 1.2);
  // The three arrays go together by index. The middle egg is last and overlaps both neighbours.
  const Rgb eggs[] = {col::sky, col::pink, col::yellow};
  const double ex[] = {-24, 24, 0}, ey[] = {-54, -54, -60};
  for (int i = 0; i < 3; ++i) {
    ellipse(cr, x + ex[i], bottom + ey[i], 16, 21);
    part(cr, p, eggs[i]);
  }
  // The front hides the eggs below the rim: the outer ones reach down to bottom - 33, the rim is
  // at bottom - 50.
  polygon(cr, {{x - 50, bottom - 50}, {x + 50, bottom - 50}, {x + 40, bottom}, {x - 40, bottom}});
  part(cr, p, col::tan);
  cairo_move_to(cr, x - 46, bottom - 28);
  cairo_line_to(cr, x + 46, bottom - 28);
  detail(cr, p);
}

void pageBunny(cairo_t* cr, const Pen& p) {
  pageGround(cr, p, 236, true);
  basket(cr, p, 162, 234);
  tulipAt(cr, p, 400, 206, 80);
  tulipAt(cr, p, 450, 204, 60);
  subjectAt(cr, p, 9, 282, 148, 0.85);
  cloudAt(cr, p, 390, 88, 80, 32);
}

void volcano(cairo_t* cr, const Pen& p) {
  polygon(cr, {{104, 168}, {140, 84}, {172, 84}, {214, 150}});
  part(cr, p, col::brown);
  // The lava's edge starts and ends exactly on the summit corners, so it must move with the
  // polygon.
  cairo_move_to(cr, 140, 84);
  cairo_curve_to(cr, 146, 104, 152, 96, 156, 110);
  cairo_curve_to(cr, 160, 96, 166, 104, 172, 84);
  detail(cr, p);
}

// A nest of twigs with an egg in it.
void nest(cairo_t* cr, const Pen& p, double x, double bottom) {
  // The egg goes first; the nest's front then covers its lower end, from about bottom - 16 in the
  // middle.
  ellipse(cr, x, bottom - 34, 17, 22);
  part(cr, p, col::cream);
  cairo_move_to(cr, x - 15, bottom - 36);
  cairo_line_to(cr, x - 7, bottom - 44);
  cairo_line_to(cr, x, bottom - 35);
  cairo_line_to(cr, x + 7, bottom - 44);
  cairo_line_to(cr, x + 15, bottom - 36);
  detail(cr, p);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x - 32, bottom - 22);
  cairo_curve_to(cr, x - 20, bottom - 14, x + 20, bottom - 14, x + 32, bottom - 22);
  cairo_curve_to(cr, x + 28, bottom, x - 28, bottom, x - 32, bottom - 22);
  cairo_close_path(cr);
  part(cr, p, col::brown);
}

void pageDino(cairo_t* cr, const Pen& p) {
  volcano(cr, p);
  pageGround(cr, p, 236, true);
  subjectAt(cr, p, 10, 268, 142, 1.02);
  nest(cr, p, 440, 198);
}

// Toy blocks, two on the floor and one on top, each with a shape to colour.
void blocks(cairo_t* cr, const Pen& p, double x, double bottom) {
  const double s = 48;
  // The lower pair spans x - 48 to x + 50 with a gap of 2, so the top block starts at x - 23 to
  // share their centre, x + 1.
  const Pt at[] = {{x - s, bottom - s}, {x + 2, bottom - s}, {x - s / 2 + 1, bottom - 2 * s}};
  for (int i = 0; i < 3; ++i) {
    roundedRect(cr, at[i].x, at[i].y, s, s, 6);
    part(cr, p, col::yellow);
    const double cx = at[i].x + s / 2, cy = at[i].y + s / 2;
    if (i == 0) {
      starAt(cr, p, cx, cy + 1, 15);
    } else if (i == 1) {
      heartAt(cr, p, cx, cy + 3, 30);
    } else {
      circle(cr, cx, cy, 13);
      part(cr, p, col::blue);
    }
  }
}

void pageTeddy(cairo_t* cr, const Pen& p) {
  pageGround(cr, p, 236, false);
  blocks(cr, p, 168, 236);
  // The string ends at (334, 192) and is drawn before the subject, which covers it wherever they
  // overlap.
  balloonAt(cr, p, 424, 116, 30, 334, 192);
  subjectAt(cr, p, 11, 285, 150, 0.85);
  heartAt(cr, p, 455, 190, 26);
}

void sailboat(cairo_t* cr, const Pen& p, double x, double waterY) {
  polygon(cr, {{x - 2, waterY - 24}, {x - 2, waterY - 100}, {x - 42, waterY - 28}});
  part(cr, p, col::white);
  polygon(cr, {{x + 4, waterY - 24}, {x + 4, waterY - 86}, {x + 32, waterY - 28}});
  part(cr, p, col::white);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x - 42, waterY - 20);
  cairo_line_to(cr, x + 38, waterY - 20);
  cairo_line_to(cr, x + 26, waterY);
  cairo_line_to(cr, x - 30, waterY);
  cairo_close_path(cr);
  part(cr, p, col::red);
}

void pageWhale(cairo_t* cr, const Pen& p) {
  sunAt(cr, p, 122, 90, 16);
  cloudAt(cr, p, 340, 72, 74, 30);
  sailboat(cr, p, 436, 198);
  // Called after the boat, so the waves cross the hull's bottom edge. Both spans divide evenly: 84
  // / 28 gives 3 waves and 246 / 41 gives 6.
  wavesLine(cr, p, 390, 474, 200, 28);
  wavesLine(cr, p, 110, 356, 232, 41);
  subjectAt(cr, p, 12, 260, 150, 0.92);
}

}  // namespace artgen
