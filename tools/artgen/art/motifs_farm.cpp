// Puzzle motifs in the country: a house with its garden, a cow at the farm and a lion
// under the savanna sun.
#include <cmath>

#include "art/motif_kit.hpp"

namespace artgen {

// Places are absolute units of the motif square, so parts that belong together, such as the roof,
// its tile lines and the attic window, have to be moved together. Pieces left of x = 0 or right of
// x = 624 lie beside the square and show only in a wider view of the scene.
void motifHouse(cairo_t* cr) {
  skyBand(cr, hex(0x3fb0ff), hex(0xbfeaff));
  sun(cr, 530, 95, 55);
  fluffyCloud(cr, 40, 50, 180, 74);
  fluffyCloud(cr, -330, 110, 170, 70);
  fluffyCloud(cr, 800, 60, 170, 70);
  groundBand(cr, 450, hex(0x66cc45), 6, 400);
  grassTufts(cr, 480, 610, hex(0x66cc45), 3);
  // Chimney with puffs of smoke.
  roundedRect(cr, 330, 150, 46, 90, 6);
  // The chimney comes before the roof, which hides its foot: at x = 376 the roof's edge is at y =
  // 218, while the chimney goes down to 240.
  shape(cr, hex(0xb04a3a), kLine);
  for (int i = 0; i < 3; ++i) {
    // The puffs rise to the right and grow: centres (360, 128), (382, 94) and (404, 60) with radii
    // 16, 22 and 28.
    circle(cr, 360 + i * 22, 128 - i * 34, 16 + i * 6);
    fill(cr, col::white, 0.85, true);
    stroke(cr, hex(0x9fb5d0), 4);
  }
  // The house.
  const Rgb wall = hex(0xffd54a), roof = hex(0xf04a3a);
  cairo_rectangle(cr, 130, 270, 300, 230);
  shape(cr, wall, kLine);
  polygon(cr, {{100, 286}, {280, 140}, {460, 286}});
  shape(cr, roof, kLine);
  // Roof tiles.
  for (int i = 1; i < 4; ++i) {
    const double y = 140 + i * 36.5;
    // Half the roof's width at this height, by similar triangles: the roof is 146 high and 180
    // wide on either side of its middle. For i = 2, y is 213 and half is 90, so the line ends on
    // the slopes. These numbers must follow the roof polygon.
    const double half = (y - 140) / 146 * 180;
    cairo_move_to(cr, 280 - half, y);
    cairo_line_to(cr, 280 + half, y);
    stroke(cr, darker(roof, 0.2), 4);
  }
  // Painted after the tile lines, because the one at y = 213 runs behind the window.
  circle(cr, 280, 225, 24);  // round attic window
  shapeLine(cr, hex(0x8fd8ff), col::ink, kLine * 0.8);
  // Door.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 240, 500);
  cairo_line_to(cr, 240, 400);
  // The half circle runs from the left post over the top to the right post. It starts at (240,
  // 400), where the line before it ends, so the outline has no step.
  cairo_arc(cr, 280, 400, 40, M_PI, 2 * M_PI);
  cairo_line_to(cr, 320, 500);
  cairo_close_path(cr);
  shape(cr, hex(0x2f7de8), kLine);
  circle(cr, 308, 455, 6);
  fill(cr, col::yellow);
  // Windows with flower boxes.
  for (double x : {150.0, 340.0}) {
    roundedRect(cr, x, 320, 70, 64, 6);
    shapeLine(cr, hex(0x8fd8ff), col::ink, kLine);
    cairo_move_to(cr, x + 35, 320);
    cairo_line_to(cr, x + 35, 384);
    cairo_move_to(cr, x, 352);
    cairo_line_to(cr, x + 70, 352);
    stroke(cr, col::ink, 4);
    gloss(cr, x + 18, 334, 10, 5, 0.7);
    roundedRect(cr, x - 6, 386, 82, 18, 5);
    shape(cr, hex(0x9a5a32), kLine * 0.7);
    for (int k = 0; k < 3; ++k) {
      // The blossoms are centred 4 units above the top of the box and painted after it, so they
      // overlap both the box and the window's lower edge.
      circle(cr, x + 12 + k * 23, 382, 9);
      shapeFlat(cr, k == 1 ? col::pink : col::red, 3);
    }
  }
  // Path to the door.
  polygon(cr, {{250, 500}, {310, 500}, {350, 624}, {210, 624}});
  shapeFlat(cr, hex(0xf4d9a8), kLine);
  // Apple tree.
  roundTree(cr, 530, 470, 290, hex(0x3bbf4a));
  // The apples have fixed places and do not follow the tree; if it moves or changes size, they
  // need new ones.
  for (const Pt& p : {Pt{480, 250}, Pt{560, 230}, Pt{600, 300}, Pt{510, 320}, Pt{590, 360}}) {
    circle(cr, p.x, p.y, 14);
    shapeFlat(cr, col::red, 3.5);
  }
  // Fence.
  for (double x = -600; x <= 1240; x += 44) {
    // Leaves the front of the house and the path open: the last picket before the gap starts at
    // 104 and the first one after it at 500.
    if (x > 110 && x < 460) continue;
    polygon(cr, {{x, 560}, {x, 476}, {x + 15, 462}, {x + 30, 476}, {x + 30, 560}});
    shapeFlat(cr, col::white, 4);
  }
  for (double x0 : {-600.0, 470.0}) {
    // x1 sets the length, not the end: the rail starts 6 left of x0, so it also ends 6 left of x1.
    // The left rail runs from -606 to 104, where the last picket before the gap begins.
    const double x1 = x0 < 0 ? 110 : 1270;
    roundedRect(cr, x0 - 6, 496, x1 - x0, 16, 5);
    shapeFlat(cr, col::white, 4);
  }
  flower(cr, 60, 580, 20, col::purple);
  flower(cr, 420, 570, 20, col::pink);
  flower(cr, 590, 575, 18, col::orange, col::yellow);
}

// The cow is built from back to front: legs and tail, body with its patches, udder, ears and
// horns, then the head and face. Parts painted early have ends that are hidden by later ones, so
// changing the order would bare them.
void motifCow(cairo_t* cr) {
  skyBand(cr, hex(0x5ec6ff), hex(0xd2f2ff));
  sun(cr, 80, 80, 48);
  fluffyCloud(cr, 250, 40, 160, 64);
  fluffyCloud(cr, 760, 90, 170, 70);
  fluffyCloud(cr, -340, 70, 160, 64);
  // Rolling hills with a red barn on the left.
  ellipse(cr, 450, 420, 420, 160);
  shapeFlat(cr, hex(0xa4e36a), kLine);
  const Rgb barn = hex(0xe8433a);
  polygon(cr, {{-10, 250}, {90, 170}, {190, 250}, {190, 420}, {-10, 420}});
  shape(cr, barn, kLine);
  polygon(cr, {{60, 420}, {60, 320}, {120, 320}, {120, 420}});
  shapeLine(cr, col::white, col::ink, kLine * 0.8);
  cairo_move_to(cr, 60, 320);
  cairo_line_to(cr, 120, 420);
  cairo_move_to(cr, 120, 320);
  cairo_line_to(cr, 60, 420);
  stroke(cr, barn, 8);
  roundedRect(cr, 70, 220, 40, 36, 4);
  shapeLine(cr, col::yellow, col::ink, kLine * 0.7);
  groundBand(cr, 420, hex(0x5ac23e), 10, 340);
  grassTufts(cr, 450, 610, hex(0x5ac23e), 5);
  // The cow, standing, white with black patches, pink nose.
  const Rgb hide = hex(0xfffaf2), patch = hex(0x3a3346);
  for (double x : {250.0, 300.0, 440.0, 490.0}) {
    // The legs start at y = 420, inside the body, which is painted later and covers them down to
    // 470.
    roundedRect(cr, x - 17, 420, 34, 130, 14);
    shape(cr, hide, kLine);
    roundedRect(cr, x - 19, 530, 38, 28, 10);
    shapeFlat(cr, patch, kLine * 0.7);
  }
  // Tail.
  cairo_move_to(cr, 530, 350);
  cairo_curve_to(cr, 580, 370, 580, 440, 570, 470);
  stroke(cr, col::ink, 8);
  ellipse(cr, 570, 478, 12, 18);
  fill(cr, patch);
  roundedRect(cr, 200, 290, 340, 180, 90);
  shape(cr, hide, kLine);
  {
    Saved s(cr);
    roundedRect(cr, 200, 290, 340, 180, 90);
    // The patches are drawn larger than needed (one starts at y = 280, above the back at 290) and
    // cut to the body's shape here.
    cairo_clip(cr);
    blob(cr, {{300, 280}, {370, 300}, {380, 360}, {330, 390}, {290, 350}});
    fill(cr, patch);
    blob(cr, {{450, 380}, {520, 360}, {560, 430}, {480, 480}, {440, 440}});
    fill(cr, patch);
  }
  // The patches have covered the inner half of the outline, so it is drawn again. The path must be
  // built anew, because clipping used it up, and the stroke comes after the block, because the
  // clip would cut off its outer half.
  roundedRect(cr, 200, 290, 340, 180, 90);
  stroke(cr, ink(hide), kLine);
  // Udder.
  ellipse(cr, 420, 470, 34, 20);
  shapeFlat(cr, hex(0xffa4c0), kLine * 0.7);
  // Head on the left with horns and a bell.
  for (int side : {-1, 1}) {
    Saved s(cr);
    cairo_translate(cr, 170 + side * 58, 200);
    // The opposite turns make both ears droop outwards. Their inner ends disappear under the head.
    cairo_rotate(cr, side * 0.5);
    ellipse(cr, 0, 0, 30, 16);
    shapeFlat(cr, hex(0xf5b8c8), kLine * 0.8);
  }
  polygon(cr, {{130, 170}, {120, 126}, {150, 160}});
  shapeFlat(cr, hex(0xf2e2b6), kLine * 0.7);
  polygon(cr, {{210, 170}, {220, 126}, {190, 160}});
  shapeFlat(cr, hex(0xf2e2b6), kLine * 0.7);
  ellipse(cr, 170, 240, 76, 82);
  shape(cr, hide, kLine);
  ellipse(cr, 140, 200, 30, 26);
  fill(cr, patch);
  ellipse(cr, 170, 290, 66, 44);
  shape(cr, hex(0xffa4c0), kLine);
  ellipse(cr, 148, 290, 10, 14);
  ellipse(cr, 192, 290, 10, 14);
  fill(cr, darker(hex(0xffa4c0), 0.4));
  cartoonEye(cr, 140, 224, 18, 0.2, 0);
  cartoonEye(cr, 200, 224, 18, 0.2, 0);
  circle(cr, 170, 356, 20);
  shape(cr, col::yellow, kLine);
  // Flowers and a hen at the right.
  flower(cr, 600, 520, 22, col::purple);
  flower(cr, 40, 520, 22, col::red);
  flower(cr, 560, 590, 16, col::pink);
  {
    // The hen is placed relative to this point, so changing hx and hy moves it as a whole. Its
    // body reaches x = 648, past the square's right edge.
    const double hx = 620, hy = 470;
    ellipse(cr, hx - 10, hy, 38, 30);
    shapeFlat(cr, col::white, kLine * 0.7);
    circle(cr, hx - 40, hy - 28, 16);
    shapeFlat(cr, col::white, kLine * 0.7);
    polygon(cr, {{hx - 56, hy - 30}, {hx - 70, hy - 24}, {hx - 56, hy - 20}});
    fill(cr, col::orange);
    circle(cr, hx - 40, hy - 48, 8);
    fill(cr, col::red);
    circle(cr, hx - 44, hy - 30, 3);
    fill(cr, col::ink);
  }
  roundTree(cr, 860, 430, 280, hex(0x2fa847));
  roundTree(cr, -300, 430, 260, hex(0x38b44a));
}

void motifLion(cairo_t* cr) {
  skyBand(cr, hex(0xffc23a), hex(0xfff0b3));
  sun(cr, 312, 120, 70, false);
  // The savanna.
  groundBand(cr, 430, hex(0xb6d94a), 8, 380);
  grassTufts(cr, 460, 610, hex(0xb6d94a), 11);
  // An acacia tree on the left and a giraffe-coloured hill on the right.
  for (double tx : {60.0, 780.0, -420.0}) {
    roundedRect(cr, tx - 10, 250, 20, 190, 8);
    shape(cr, col::brown, kLine);
    ellipse(cr, tx, 240, 110, 36);
    shape(cr, hex(0x3fa83a), kLine);
  }
  const Rgb mane = hex(0xe8701a), face = hex(0xffc64a);
  // The mane: a scalloped ring.
  const double cx = 330, cy = 370;
  {
    std::vector<Pt> ring;
    // Long and short radii alternate, which makes 14 scallops. The number of points must stay even
    // and match the angle step (28 times pi / 14 is a full turn), or the pattern would break where
    // the ring closes.
    for (int i = 0; i < 28; ++i) {
      const double a = i * M_PI / 14;
      const double r = (i % 2 == 0) ? 210 : 182;
      ring.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r * 0.95});
    }
    blob(cr, ring, 0.9);
    shape(cr, mane, kLine);
    std::vector<Pt> inner;
    for (int i = 0; i < 24; ++i) {
      // The 0.13 is about half of the 0.26 step between points and turns the inner ring against
      // the outer one.
      const double a = i * M_PI / 12 + 0.13;
      const double r = (i % 2 == 0) ? 160 : 140;
      inner.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r * 0.95});
    }
    blob(cr, inner, 0.9);
    shapeFlat(cr, hex(0xff9a2e), 0);
  }
  for (int side : {-1, 1}) {
    // The ears lie over the mane but under the face, which covers their inner edges.
    circle(cr, cx + side * 96, cy - 100, 36);
    shape(cr, face, kLine);
    circle(cr, cx + side * 96, cy - 100, 18);
    fill(cr, hex(0xffa07a));
  }
  ellipse(cr, cx, cy + 5, 128, 122);
  shape(cr, face, kLine);
  ellipse(cr, cx, cy + 70, 74, 52);
  shapeFlat(cr, hex(0xfff0c8), 0);
  cartoonEye(cr, cx - 48, cy - 20, 22);
  cartoonEye(cr, cx + 48, cy - 20, 22);
  polygon(cr, {{cx - 26, cy + 30}, {cx + 26, cy + 30}, {cx, cy + 56}});
  shapeFlat(cr, hex(0x7a3a2a), 4);
  // Both halves of the mouth start at the tip of the nose, (cx, cy + 56), and mirror each other
  // about cx.
  cairo_move_to(cr, cx, cy + 56);
  cairo_curve_to(cr, cx, cy + 80, cx - 30, cy + 86, cx - 40, cy + 72);
  cairo_move_to(cr, cx, cy + 56);
  cairo_curve_to(cr, cx, cy + 80, cx + 30, cy + 86, cx + 40, cy + 72);
  stroke(cr, col::ink, 5);
  for (int side : {-1, 1})
    for (int k = 0; k < 3; ++k) {
      circle(cr, cx + side * (30 + k * 10), cy + 64 + (k % 2) * 10, 3.5);
      fill(cr, hex(0x7a3a2a));
    }
  cheek(cr, cx - 88, cy + 40, 18);
  cheek(cr, cx + 88, cy + 40, 18);
  // Birds in the sky and a few flowers.
  for (const Pt& b : {Pt{120, 70}, Pt{170, 110}, Pt{520, 60}}) {
    cairo_move_to(cr, b.x - 18, b.y);
    cairo_curve_to(cr, b.x - 10, b.y - 10, b.x - 4, b.y - 8, b.x, b.y);
    cairo_curve_to(cr, b.x + 4, b.y - 8, b.x + 10, b.y - 10, b.x + 18, b.y);
    stroke(cr, col::ink, 4);
  }
  flower(cr, 70, 540, 22, col::pink);
  flower(cr, 590, 560, 20, col::purple);
  flower(cr, 560, 470, 16, col::red);
  // A little butterfly near the lion's ear.
  ellipse(cr, 560, 250, 20, 15);
  shapeFlat(cr, col::blue, 4);
  ellipse(cr, 590, 250, 20, 15);
  shapeFlat(cr, col::blue, 4);
  // The wings overlap between x = 570 and 580; the body is painted last, over that seam.
  ellipse(cr, 575, 252, 4, 14);
  fill(cr, col::ink);
}

}  // namespace artgen
