// Colouring motifs, first half: car, flower pot, ice cream, fish, owl, butterfly.
#include <cmath>

#include "art/lineart.hpp"

namespace artgen {

// Each part fills before it outlines, so a later part hides what lies beneath. With an uncoloured
// pen the fill is white and the colours given here are ignored, yet the order matters just as
// much.
void drawCar(cairo_t* cr, const Pen& p) {
  // Body and cabin.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 40, 150);
  cairo_line_to(cr, 40, 112);
  cairo_curve_to(cr, 40, 100, 50, 96, 62, 95);
  cairo_line_to(cr, 95, 92);
  cairo_line_to(cr, 122, 52);
  cairo_curve_to(cr, 126, 46, 132, 44, 140, 44);
  cairo_line_to(cr, 200, 44);
  cairo_curve_to(cr, 208, 44, 214, 48, 218, 54);
  cairo_line_to(cr, 240, 92);
  cairo_line_to(cr, 258, 96);
  cairo_curve_to(cr, 270, 100, 276, 108, 276, 120);
  cairo_line_to(cr, 276, 150);
  cairo_close_path(cr);
  part(cr, p, col::red);
  // Windows.
  polygon(cr, {{108, 92}, {130, 58}, {164, 58}, {164, 92}});
  part(cr, p, hex(0x9fe2ff));
  // The gap between the panes, x = 164 to 176, leaves body colour standing as the pillar; the door
  // line at 170 runs down from it.
  polygon(cr, {{176, 58}, {206, 58}, {226, 92}, {176, 92}});
  part(cr, p, hex(0x9fe2ff));
  // Lights, bumper and door.
  roundedRect(cr, 252, 108, 22, 16, 6);
  part(cr, p, col::yellow);
  roundedRect(cr, 42, 110, 16, 14, 5);
  part(cr, p, col::orange);
  cairo_move_to(cr, 170, 96);
  cairo_line_to(cr, 170, 146);
  detail(cr, p);
  roundedRect(cr, 180, 106, 18, 7, 3);
  part(cr, p, col::grey);
  // Wheels.
  for (double x : {95.0, 222.0}) {
    // The wheels come after the body because their centres lie on its lower edge, y = 150: the
    // upper halves must hide that edge. On a page the two circles leave a ring and a hub to
    // colour.
    circle(cr, x, 150, 28);
    part(cr, p, hex(0x3b3b4a));
    circle(cr, x, 150, 12);
    part(cr, p, col::grey);
  }
  // The pages pass setting = false, through colouringPage and subjectAt, so the road is only for
  // the button.
  if (p.setting) {  // the road
    cairo_move_to(cr, 20, 182);
    cairo_line_to(cr, 290, 182);
    detail(cr, p);
  }
}

void drawFlowerPot(cairo_t* cr, const Pen& p) {
  // The stem goes first so that its ends vanish: the top, y = 70, under the flower's middle, which
  // reaches 74, and the foot, y = 140, under the pot's rim, which starts at 134.
  cairo_move_to(cr, 150, 140);
  cairo_curve_to(cr, 148, 110, 152, 90, 150, 70);
  detail(cr, p, 1.2);
  // Leaves.
  for (int side : {-1, 1}) {
    cairo_new_sub_path(cr);
    // side mirrors the leaf about x = 150 and also shifts its height: the right one leaves the
    // stem at y = 114, the left one at 126.
    cairo_move_to(cr, 150, 120 - side * 6);
    cairo_curve_to(cr, 150 + side * 20, 96, 150 + side * 44, 98, 150 + side * 52, 108 - side * 4);
    cairo_curve_to(cr, 150 + side * 40, 124, 150 + side * 18, 128, 150, 120 - side * 6);
    cairo_close_path(cr);
    part(cr, p, col::green);
  }
  // Petals around the middle.
  for (int i = 0; i < 8; ++i) {
    // Petals sit every 45 degrees on a circle of 30. Neighbouring centres are about 23 apart and
    // each petal is 34 across, so each overlaps the one before. The middle, radius 22, is drawn
    // later and hides their inner ends.
    const double a = i * M_PI / 4;
    ellipse(cr, 150 + std::cos(a) * 30, 52 + std::sin(a) * 30, 17, 17);
    part(cr, p, i % 2 ? col::pink : hex(0xff8fc4));
  }
  circle(cr, 150, 52, 22);
  part(cr, p, col::yellow);
  dot(cr, p, 142, 48, 3);
  dot(cr, p, 158, 48, 3);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 150, 54, 9, 0.3, M_PI - 0.3);
  // A weight of 0.6 holds only on the button; on a page detail raises it to 0.8.
  detail(cr, p, 0.6);
  // The pot.
  polygon(cr, {{104, 140}, {196, 140}, {184, 204}, {116, 204}});
  part(cr, p, col::orange);
  // The rim covers the pot's top edge at y = 140, so it has to follow the pot.
  roundedRect(cr, 96, 134, 108, 20, 6);
  part(cr, p, darker(col::orange, 0.15));
  heart(cr, 150, 178, 22);
  part(cr, p, col::red);
}

void drawIceCream(cairo_t* cr, const Pen& p) {
  // Cone with a criss-cross pattern.
  polygon(cr, {{108, 108}, {192, 108}, {150, 206}});
  part(cr, p, col::tan);
  // Three lines and their mirror images about x = 150 gather in one path, stroked once after the
  // loop. The scoops come later and cover the upper ends.
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, 108 + i * 21, 108);
    cairo_line_to(cr, 108 + i * 21 + 24 - i * 7, 150 + i * 6);
    cairo_move_to(cr, 192 - i * 21, 108);
    cairo_line_to(cr, 192 - i * 21 - 24 + i * 7, 150 + i * 6);
  }
  detail(cr, p, 0.55);
  // Three scoops.
  const Rgb scoops[] = {col::pink, hex(0x8a5a3a), hex(0xb6f08a)};
  // The two lower scoops come first; the third sits on them and covers their inner tops, its lower
  // edge dipping to about y = 80 while theirs begin near 62.
  const Pt at[] = {{122, 96}, {178, 96}, {150, 58}};
  for (int i = 0; i < 3; ++i) {
    // Eight points around the scoop's centre. The last three make the melting edge, which dips to
    // 22 below the centre on both sides and rises to 14 in the middle.
    blob(cr, {{at[i].x - 34, at[i].y + 14},
              {at[i].x - 32, at[i].y - 18},
              {at[i].x, at[i].y - 34},
              {at[i].x + 32, at[i].y - 18},
              {at[i].x + 34, at[i].y + 14},
              {at[i].x + 14, at[i].y + 22},
              {at[i].x, at[i].y + 14},
              {at[i].x - 14, at[i].y + 22}});
    part(cr, p, scoops[i]);
  }
  // A cherry on top.
  cairo_move_to(cr, 152, 18);
  // The stalk starts at y = 18, inside the cherry (12 to 36), which is drawn next and hides the
  // join.
  cairo_curve_to(cr, 156, 8, 164, 2, 172, 0);
  detail(cr, p, 0.7);
  circle(cr, 150, 24, 12);
  part(cr, p, col::red);
}

void drawFishArt(cairo_t* cr, const Pen& p) {
  // Tail and fins.
  polygon(cr, {{70, 110}, {22, 64}, {30, 110}, {22, 156}});
  part(cr, p, col::orange);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 120, 58);
  cairo_curve_to(cr, 140, 26, 190, 24, 206, 56);
  cairo_close_path(cr);
  part(cr, p, col::orange);
  // Comes after the tail and the top fin: the tail's point at x = 70 lies inside the body, which
  // begins at 60, so the two join without a gap.
  ellipse(cr, 150, 110, 90, 58);
  part(cr, p, col::yellow);
  // Scales as three curved bands.
  for (double x : {115.0, 150.0}) {
    cairo_new_sub_path(cr);
    // The arc bulges towards the head. For x = 115 the centre is 55 and the arc crosses the middle
    // line at 125; for 150 it crosses at 160.
    cairo_arc(cr, x - 60, 110, 70, -0.62, 0.62);
    detail(cr, p, 0.6);
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 140, 130);
  cairo_curve_to(cr, 156, 150, 174, 150, 178, 132);
  cairo_close_path(cr);
  part(cr, p, col::orange);
  circle(cr, 200, 96, 16);
  part(cr, p, col::white);
  // The pupil sits 4 right of the eye's centre, so the fish looks where it swims. A dot is dark on
  // the pages too, not a region to colour.
  dot(cr, p, 204, 96, 7);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 222, 122, 12, 0.4, M_PI - 0.6);
  detail(cr, p, 0.7);
  // Bubbles.
  for (const Pt& b : {Pt{258, 84}, Pt{266, 56}, Pt{250, 32}}) {
    circle(cr, b.x, b.y, 10);
    part(cr, p, hex(0x9fe2ff));
  }
  if (p.setting) {  // waves of water at the bottom
    // One unbroken line: each curve starts where the last one ended, 45 further on, and rises
    // before it dips. Six of them reach from 20 to 290.
    cairo_move_to(cr, 20, 196);
    for (int i = 0; i < 6; ++i)
      cairo_curve_to(cr, 42 + i * 45, 182, 52 + i * 45, 210, 65 + i * 45, 196);
    detail(cr, p);
  }
}

void drawOwl(cairo_t* cr, const Pen& p) {
  // Branch.
  roundedRect(cr, 60, 186, 180, 18, 9);
  part(cr, p, col::brown);
  // Body with ear tufts as one shape.
  cairo_new_sub_path(cr);
  // Starts in the dip between the tufts, goes round by the right and ends at the left tuft, so
  // closing the path draws the last slope.
  cairo_move_to(cr, 150, 36);
  cairo_line_to(cr, 188, 20);
  cairo_curve_to(cr, 200, 50, 222, 80, 222, 126);
  cairo_curve_to(cr, 222, 170, 190, 192, 150, 192);
  cairo_curve_to(cr, 110, 192, 78, 170, 78, 126);
  cairo_curve_to(cr, 78, 80, 100, 50, 112, 20);
  cairo_close_path(cr);
  part(cr, p, hex(0xa66a3a));
  // Belly, wings, eyes, beak, feet.
  ellipse(cr, 150, 146, 44, 42);
  part(cr, p, col::tan);
  for (int i = 0; i < 2; ++i)
    for (int k = -1; k <= 1; ++k) {
      // Each feather is a sub-path of its own, which keeps cairo from linking it to an earlier
      // point.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 150 + k * 20, 132 + i * 22, 8, 0.2, M_PI - 0.2);
      detail(cr, p, 0.5);
    }
  for (int side : {-1, 1}) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 150 + side * 64, 112);
    cairo_curve_to(cr, 150 + side * 90, 130, 150 + side * 84, 170, 150 + side * 62, 178);
    cairo_curve_to(cr, 150 + side * 66, 150, 150 + side * 60, 130, 150 + side * 64, 112);
    cairo_close_path(cr);
    part(cr, p, darker(hex(0xa66a3a), 0.2));
    // The eyes are 26 in radius and 30 from the middle, leaving a gap of 8. The beak follows the
    // loop so that it lies over their lower inner edges.
    circle(cr, 150 + side * 30, 80, 26);
    part(cr, p, col::white);
    circle(cr, 150 + side * 30, 82, 11);
    part(cr, p, col::orange);
    dot(cr, p, 150 + side * 30, 82, 5);
    for (int t = -1; t <= 1; ++t) {
      // Toes are 10 wide at a step of 8, so they overlap by 2 and read as one foot.
      ellipse(cr, 150 + side * 24 + t * 8, 192, 5, 8);
      part(cr, p, col::orange);
    }
  }
  polygon(cr, {{140, 100}, {160, 100}, {150, 118}});
  part(cr, p, col::orange);
  if (p.setting) {  // the moon behind
    // Although drawn last it hides nothing: its left edge is at 208, clear of the head. Its right
    // edge, 248, just fits the button's box, which lineArt ends at 250.
    circle(cr, 228, 30, 20);
    part(cr, p, col::yellow);
  }
}

void drawButterfly(cairo_t* cr, const Pen& p) {
  const double cx = 150, cy = 105;
  for (int side : {-1, 1}) {
    // Upper and lower wing, each with spots.
    cairo_new_sub_path(cr);
    // All x offsets are multiplied by side, so one set of numbers gives both wings. The inner
    // edges, 8 from the middle, are later hidden by the body, which is 11 wide to each side.
    cairo_move_to(cr, cx + side * 8, cy - 10);
    cairo_curve_to(cr, cx + side * 40, cy - 100, cx + side * 130, cy - 90, cx + side * 118,
                   cy - 30);
    cairo_curve_to(cr, cx + side * 110, cy, cx + side * 60, cy + 6, cx + side * 8, cy);
    cairo_close_path(cr);
    part(cr, p, side < 0 ? col::purple : col::blue);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx + side * 8, cy + 4);
    cairo_curve_to(cr, cx + side * 70, cy + 4, cx + side * 104, cy + 40, cx + side * 84, cy + 78);
    cairo_curve_to(cr, cx + side * 60, cy + 100, cx + side * 20, cy + 70, cx + side * 8, cy + 20);
    cairo_close_path(cr);
    part(cr, p, col::pink);
    // The spots follow both wings of their side, or the wings' fill would cover them. Each has a
    // closed outline and so is a region of its own on a page.
    circle(cr, cx + side * 70, cy - 48, 18);
    part(cr, p, col::yellow);
    circle(cr, cx + side * 52, cy + 44, 13);
    part(cr, p, col::orange);
  }
  ellipse(cr, cx, cy + 10, 11, 58);
  part(cr, p, hex(0x6a4a3a));
  // The head overlaps the body: it reaches down to y = 65, and the body starts at 57.
  circle(cr, cx, cy - 56, 16);
  part(cr, p, hex(0x6a4a3a));
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx + side * 6, cy - 70);
    cairo_curve_to(cr, cx + side * 12, cy - 92, cx + side * 26, cy - 100, cx + side * 34, cy - 96);
    detail(cr, p, 0.6);
    // The knob comes after the feeler and covers its end, which lies 2 from the knob's centre.
    circle(cr, cx + side * 36, cy - 96, 5);
    part(cr, p, col::yellow);
  }
}

}  // namespace artgen
