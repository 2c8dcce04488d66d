// Colouring motifs, second half: penguin, turtle, bunny, dinosaur, teddy bear, whale.
#include <cmath>

#include "art/lineart.hpp"

namespace artgen {

// Draws six animals as line art in one shared frame, roughly 300 units wide and 210 high. Each
// function works from back to front: it traces a path, hands it to part with a colour for a region
// or to detail for an open line, and lets later shapes cover the edges of earlier ones, so the
// order of calls is part of the picture. Penguin, turtle, dinosaur and whale read p.setting to add
// surroundings; bunny and teddy bear look the same either way. Loops over side = -1 and 1 mirror a
// shape about a vertical axis.
void drawPenguin(cairo_t* cr, const Pen& p) {
  if (p.setting) {  // a snow hill
    // The hill comes before the bird so that the feet, centred at y = 194, overlap its crest at
    // about y = 183.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 50, 206);
    cairo_curve_to(cr, 80, 176, 220, 176, 250, 206);
    cairo_close_path(cr);
    part(cr, p, hex(0xdff4ff));
  }
  // The inner edges start at x = 106 and 194, inside the body ellipse (94 to 206), so the body
  // drawn next hides the joints.
  for (int side : {-1, 1}) {  // flippers
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 150 + side * 44, 92);
    cairo_curve_to(cr, 150 + side * 80, 120, 150 + side * 84, 150, 150 + side * 74, 162);
    cairo_curve_to(cr, 150 + side * 58, 150, 150 + side * 48, 130, 150 + side * 44, 112);
    cairo_close_path(cr);
    part(cr, p, hex(0x3a4a6a));
  }
  ellipse(cr, 150, 118, 56, 76);
  part(cr, p, hex(0x3a4a6a));
  ellipse(cr, 150, 130, 38, 58);
  part(cr, p, col::white);
  circle(cr, 136, 72, 9);
  part(cr, p, col::white);
  circle(cr, 164, 72, 9);
  part(cr, p, col::white);
  dot(cr, p, 138, 73, 4);
  dot(cr, p, 162, 73, 4);
  polygon(cr, {{140, 86}, {160, 86}, {150, 100}});
  part(cr, p, col::orange);
  for (int side : {-1, 1}) {
    ellipse(cr, 150 + side * 22, 194, 18, 8);
    part(cr, p, col::orange);
  }
  // A scarf.
  roundedRect(cr, 108, 100, 84, 16, 8);
  part(cr, p, col::red);
  roundedRect(cr, 168, 106, 16, 40, 6);
  part(cr, p, col::red);
  // Snowflakes.
  if (!p.setting) return;
  // Three diameters 60 degrees apart give six arms. For the flake at (70, 40), k = 0 runs from
  // (60, 40) to (80, 40); each move_to starts a separate piece, so one detail call takes all
  // three.
  for (const Pt& s : {Pt{70, 40}, Pt{236, 60}, Pt{60, 120}}) {
    for (int k = 0; k < 3; ++k) {
      const double a = k * M_PI / 3;
      cairo_move_to(cr, s.x - std::cos(a) * 10, s.y - std::sin(a) * 10);
      cairo_line_to(cr, s.x + std::cos(a) * 10, s.y + std::sin(a) * 10);
    }
    detail(cr, p, 0.5);
  }
}

void drawTurtle(cairo_t* cr, const Pen& p) {
  // Legs, head and tail first, the shell over them.
  for (double x : {90.0, 200.0}) {
    roundedRect(cr, x - 14, 136, 30, 44, 12);
    part(cr, p, col::lime);
  }
  polygon(cr, {{60, 142}, {40, 156}, {66, 154}});
  part(cr, p, col::lime);
  ellipse(cr, 246, 118, 34, 28);
  part(cr, p, col::lime);
  // The face can go on before the shell because it lies wholly to the right of x = 240, where the
  // dome ends.
  dot(cr, p, 256, 110, 5);
  cairo_new_sub_path(cr);
  // Angles grow clockwise on screen because y points down, so this arc passes through the bottom
  // and reads as a smile. The new sub-path keeps cairo from joining the arc to an earlier point
  // with a straight line.
  cairo_arc(cr, 258, 124, 10, 0.3, M_PI - 0.8);
  detail(cr, p, 0.6);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 50, 150);
  cairo_curve_to(cr, 50, 60, 240, 60, 240, 150);
  cairo_close_path(cr);
  part(cr, p, col::green);
  // Shell plates.
  polygon(cr, {{120, 88}, {170, 88}, {184, 118}, {170, 146}, {120, 146}, {106, 118}});
  part(cr, p, hex(0x2fbf5a));
  for (const Pt& a : {Pt{72, 136}, Pt{86, 100}, Pt{204, 100}, Pt{218, 136}}) {
    circle(cr, a.x, a.y, 14);
    part(cr, p, col::yellow);
  }
  // The rim spans y = 146 to 160 and so covers the dome's flat base at y = 150 and the lower edge
  // of the big plate.
  roundedRect(cr, 44, 146, 202, 14, 7);
  part(cr, p, hex(0xa8e06a));
  // Grass.
  if (!p.setting) return;
  cairo_move_to(cr, 20, 190);
  cairo_line_to(cr, 280, 190);
  detail(cr, p);
  for (double x : {30.0, 130.0, 260.0}) {
    polygon(cr, {{x, 190}, {x + 6, 170}, {x + 12, 190}});
    part(cr, p, col::green);
  }
}

void drawBunny(cairo_t* cr, const Pen& p) {
  for (int side : {-1, 1}) {
    // The scope restores the transform after each ear; without it the second ear would start from
    // the first one's shifted and tilted axes.
    Saved s(cr);
    cairo_translate(cr, 150 + side * 22, 52);
    // A positive angle turns clockwise on screen, so side * 0.15 leans both ears outwards. They
    // reach down to about y = 88, and the head circle, whose top is at y = 56, later covers their
    // lower ends.
    cairo_rotate(cr, side * 0.15);
    ellipse(cr, 0, -10, 16, 46);
    part(cr, p, col::white);
    ellipse(cr, 0, -8, 7, 32);
    part(cr, p, col::pink);
  }
  ellipse(cr, 150, 160, 50, 46);  // body
  part(cr, p, col::white);
  ellipse(cr, 150, 168, 26, 28);
  part(cr, p, col::cream);
  for (int side : {-1, 1}) {
    ellipse(cr, 150 + side * 30, 200, 24, 10);
    part(cr, p, col::white);
  }
  circle(cr, 150, 96, 40);  // head
  part(cr, p, col::white);
  dot(cr, p, 136, 90, 5);
  dot(cr, p, 164, 90, 5);
  ellipse(cr, 150, 104, 7, 5);
  part(cr, p, col::pink);
  // Both halves of the mouth start under the nose at (150, 109) and form one path, drawn by a
  // single detail call.
  cairo_move_to(cr, 150, 109);
  cairo_curve_to(cr, 150, 118, 140, 120, 136, 114);
  cairo_move_to(cr, 150, 109);
  cairo_curve_to(cr, 150, 118, 160, 120, 164, 114);
  detail(cr, p, 0.6);
  // A carrot it holds.
  polygon(cr, {{196, 130}, {230, 188}, {210, 128}});
  part(cr, p, col::orange);
  for (int k = 0; k < 3; ++k) {
    ellipse(cr, 200 + k * 6, 118 - k * 2, 5, 12);
    part(cr, p, col::green);
  }
}

void drawDino(cairo_t* cr, const Pen& p) {
  // A volcano far behind; then one body from tail tip to head, plates on the back, legs.
  if (p.setting) {
    polygon(cr, {{4, 112}, {40, 30}, {70, 30}, {110, 100}});
    part(cr, p, col::brown);
  }
  for (double x : {110.0, 180.0}) {
    roundedRect(cr, x - 16, 140, 34, 54, 12);
    part(cr, p, col::green);
  }
  for (int i = 0; i < 5; ++i) {
    // The sine lifts the middle of the row: y is 84 for i = 0, about 74 for i = 2 and back near
    // 84.6 for i = 4, so the plates follow the arch of the back.
    const double x = 90 + i * 30, y = 84 - std::sin(i * 0.8) * 10;
    polygon(cr, {{x - 14, y + 12}, {x, y - 14}, {x + 14, y + 12}});
    part(cr, p, col::orange);
  }
  cairo_new_sub_path(cr);
  // One closed outline from the tail tip over the back, round the head, and home along throat and
  // belly. Keeping it in one path means no seam line between neck, body and tail.
  cairo_move_to(cr, 14, 150);
  cairo_curve_to(cr, 60, 150, 70, 90, 140, 88);
  cairo_curve_to(cr, 190, 86, 208, 110, 224, 96);
  cairo_curve_to(cr, 226, 70, 236, 50, 262, 50);
  cairo_curve_to(cr, 290, 50, 296, 76, 288, 90);
  cairo_curve_to(cr, 280, 104, 254, 104, 244, 112);
  cairo_curve_to(cr, 236, 140, 214, 160, 170, 160);
  cairo_curve_to(cr, 120, 160, 60, 162, 14, 150);
  cairo_close_path(cr);
  part(cr, p, col::green);
  ellipse(cr, 160, 138, 40, 16);
  part(cr, p, col::lime);
  circle(cr, 264, 68, 9);
  part(cr, p, col::white);
  dot(cr, p, 266, 68, 4);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 272, 84, 12, 0.2, M_PI - 1.0);
  detail(cr, p, 0.6);
  for (double x : {110.0, 180.0})
    for (int t = 0; t < 3; ++t) {
      // Toes sit on the lower edge of the legs (140 + 54 = 194). For x = 110 they land at 101, 110
      // and 119; the two x values must match those of the leg loop above.
      circle(cr, x - 9 + t * 9, 194, 4);
      part(cr, p, col::white);
    }
  // An egg.
  if (!p.setting) return;
  ellipse(cr, 250, 182, 20, 24);
  part(cr, p, col::cream);
  // The crack stays open and stops about 2 units inside the shell, which spans 230 to 270 here.
  cairo_move_to(cr, 232, 180);
  cairo_line_to(cr, 242, 172);
  cairo_line_to(cr, 250, 182);
  cairo_line_to(cr, 258, 172);
  cairo_line_to(cr, 268, 180);
  detail(cr, p, 0.5);
}

void drawTeddy(cairo_t* cr, const Pen& p) {
  const Rgb fur = hex(0xc98a4a);
  // Ears, arms and feet all precede the body and head, which then hide their inner parts and leave
  // them looking attached.
  for (int side : {-1, 1}) {
    circle(cr, 150 + side * 40, 28, 18);  // ears
    part(cr, p, fur);
    circle(cr, 150 + side * 40, 28, 8);
    part(cr, p, col::tan);
    ellipse(cr, 150 + side * 58, 130, 18, 32);  // arms
    part(cr, p, fur);
    ellipse(cr, 150 + side * 30, 190, 26, 18);  // feet
    part(cr, p, fur);
    circle(cr, 150 + side * 30, 192, 9);
    part(cr, p, col::tan);
  }
  ellipse(cr, 150, 142, 50, 56);
  part(cr, p, fur);
  ellipse(cr, 150, 150, 30, 34);
  part(cr, p, col::tan);
  circle(cr, 150, 62, 44);
  part(cr, p, fur);
  ellipse(cr, 150, 78, 22, 16);
  part(cr, p, col::tan);
  ellipse(cr, 150, 72, 8, 6);
  part(cr, p, hex(0x4a2a1a));
  dot(cr, p, 134, 54, 5);
  dot(cr, p, 166, 54, 5);
  cairo_move_to(cr, 150, 78);
  cairo_curve_to(cr, 150, 88, 140, 90, 136, 86);
  cairo_move_to(cr, 150, 78);
  cairo_curve_to(cr, 150, 88, 160, 90, 164, 86);
  detail(cr, p, 0.6);
  // A bow tie and a heart.
  polygon(cr, {{150, 104}, {126, 94}, {126, 116}});
  part(cr, p, col::blue);
  polygon(cr, {{150, 104}, {174, 94}, {174, 116}});
  part(cr, p, col::blue);
  // The knot goes last because it hides the point (150, 104) where the two wings meet.
  circle(cr, 150, 104, 7);
  part(cr, p, col::blue);
  heart(cr, 150, 152, 26);
  part(cr, p, col::red);
}

void drawWhale(cairo_t* cr, const Pen& p) {
  // Water spout.
  cairo_move_to(cr, 170, 62);
  cairo_line_to(cr, 170, 36);
  detail(cr, p, 0.8);
  for (int side : {-1, 1}) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 170, 36);
    cairo_curve_to(cr, 170 + side * 10, 12, 170 + side * 30, 10, 170 + side * 40, 22);
    detail(cr, p, 0.8);
    circle(cr, 170 + side * 42, 28, 7);
    part(cr, p, hex(0x9fe2ff));
  }
  // Body with the tail up on the left.
  cairo_new_sub_path(cr);
  // The outline runs from the tail's root to its left tip, into the notch at (66, 96), out to the
  // right tip, then along back, head and belly to the start.
  cairo_move_to(cr, 60, 130);
  cairo_curve_to(cr, 50, 110, 36, 90, 20, 76);
  cairo_curve_to(cr, 44, 74, 60, 80, 66, 96);
  cairo_curve_to(cr, 72, 78, 88, 70, 106, 72);
  cairo_curve_to(cr, 92, 86, 80, 104, 86, 120);
  cairo_curve_to(cr, 110, 80, 160, 62, 210, 66);
  cairo_curve_to(cr, 262, 70, 286, 110, 280, 140);
  cairo_curve_to(cr, 272, 176, 200, 182, 150, 176);
  cairo_curve_to(cr, 110, 172, 76, 160, 60, 130);
  cairo_close_path(cr);
  part(cr, p, col::blue);
  cairo_new_sub_path(cr);
  // The pale belly shares the point (150, 176) with the body and otherwise keeps its lower edge
  // just within it, so a change to the body's underside needs the same change here.
  cairo_move_to(cr, 120, 160);
  cairo_curve_to(cr, 160, 150, 240, 150, 276, 140);
  cairo_curve_to(cr, 266, 172, 200, 180, 150, 176);
  cairo_curve_to(cr, 136, 174, 126, 168, 120, 160);
  cairo_close_path(cr);
  part(cr, p, hex(0x9fe2ff));
  circle(cr, 236, 116, 8);
  part(cr, p, col::white);
  dot(cr, p, 238, 116, 4);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 250, 132, 14, 0.3, M_PI - 0.9);
  detail(cr, p, 0.6);
  ellipse(cr, 196, 150, 20, 10);
  part(cr, p, col::blue);
  // Waves.
  if (!p.setting) return;
  // Starting at x = 14 makes the first wave 46 wide like the rest: wave i ends at 60 + i * 46, the
  // last at 290.
  cairo_move_to(cr, 14, 196);
  for (int i = 0; i < 6; ++i)
    cairo_curve_to(cr, 36 + i * 46, 182, 46 + i * 46, 210, 60 + i * 46, 196);
  detail(cr, p);
}

}  // namespace artgen
