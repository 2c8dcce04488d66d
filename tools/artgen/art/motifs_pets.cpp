// Puzzle motifs with pets: a cat in the garden and a puppy with its ball.
#include <cmath>

#include "art/motif_kit.hpp"

namespace artgen {

// The cat's head and body are centred on x = 312, the middle of the square, and paired parts are
// mirrored by adding and subtracting the same distance. The tail and ears come before the parts
// they grow from, so that their roots are hidden.
void motifCat(cairo_t* cr) {
  skyBand(cr, hex(0x4cb8ff), hex(0xb8e6ff));
  sun(cr, 100, 100, 58);
  fluffyCloud(cr, 380, 60, 190, 80);
  fluffyCloud(cr, -260, 120, 170, 70);
  fluffyCloud(cr, 760, 150, 160, 64);
  groundBand(cr, 400, hex(0x6fd24a), 12, 300);
  grassTufts(cr, 450, 610, hex(0x6fd24a), 7);
  // A purple butterfly over the cat's shoulder.
  {
    Saved s(cr);
    cairo_translate(cr, 520, 250);
    // Wings and body are placed round the moved origin, so the butterfly tilts as one piece and
    // the block ends the turn before the cat is drawn.
    cairo_rotate(cr, 0.25);
    ellipse(cr, -22, -12, 24, 18);
    shapeFlat(cr, col::purple, kLine * 0.8);
    ellipse(cr, 22, -12, 24, 18);
    shapeFlat(cr, col::purple, kLine * 0.8);
    ellipse(cr, -16, 14, 15, 12);
    shapeFlat(cr, col::pink, kLine * 0.8);
    ellipse(cr, 16, 14, 15, 12);
    shapeFlat(cr, col::pink, kLine * 0.8);
    ellipse(cr, 0, 0, 6, 22);
    fill(cr, col::ink);
  }
  const Rgb fur = hex(0xff9a2e), belly = hex(0xfff1dc);
  // Tail curling up on the right.
  cairo_move_to(cr, 400, 520);
  cairo_curve_to(cr, 520, 520, 520, 380, 470, 340);
  // The tail is a thick line, so its outline comes from stroking the same curve twice: 44 wide in
  // the dark colour, then 32 wide in fur, which leaves a rim of 6 on each side, the same as kLine.
  // Both curves must stay identical.
  stroke(cr, ink(fur), 44);
  cairo_move_to(cr, 400, 520);
  cairo_curve_to(cr, 520, 520, 520, 380, 470, 340);
  stroke(cr, fur, 32);
  // Body.
  blob(cr, {{312, 300},
            {420, 360},
            {440, 500},
            {400, 565},
            {312, 575},
            {224, 565},
            {184, 500},
            {204, 360}});
  shape(cr, fur, kLine);
  ellipse(cr, 312, 470, 62, 85);
  shapeFlat(cr, belly, 0);
  // Paws.
  for (double x : {262.0, 362.0}) {
    ellipse(cr, x, 568, 40, 24);
    shapeFlat(cr, belly, kLine);
  }
  // Head with ears.
  for (int side : {-1, 1}) {
    // The decimals in 40.0 and the other factors matter: side is an int, and an int expression
    // that is not constant may not be narrowed to a double inside braces, so plain 40 would not
    // compile.
    polygon(cr, {{312 + side * 40.0, 150}, {312 + side * 118.0, 90}, {312 + side * 110.0, 210}});
    shape(cr, fur, kLine);
    polygon(cr, {{312 + side * 64.0, 158}, {312 + side * 106.0, 118}, {312 + side * 100.0, 190}});
    fill(cr, hex(0xff8fb0));
  }
  ellipse(cr, 312, 230, 120, 100);
  shape(cr, fur, kLine);
  // Stripes on the forehead.
  for (int i = -1; i <= 1; ++i) {
    // The stripes lean together towards the nose: 26 apart at the top and 22 at the bottom.
    cairo_move_to(cr, 312 + i * 26, 134);
    cairo_line_to(cr, 312 + i * 22, 164);
    stroke(cr, hex(0xd46a10), 10);
  }
  ellipse(cr, 312, 270, 58, 40);
  shapeFlat(cr, belly, 0);
  cartoonEye(cr, 266, 220, 24, 0.3, 0);
  cartoonEye(cr, 358, 220, 24, 0.3, 0);
  polygon(cr, {{298, 252}, {326, 252}, {312, 268}});
  shapeFlat(cr, hex(0xff6f91), 3);
  cairo_move_to(cr, 312, 268);
  cairo_curve_to(cr, 312, 285, 290, 290, 284, 280);
  cairo_move_to(cr, 312, 268);
  cairo_curve_to(cr, 312, 285, 334, 290, 340, 280);
  stroke(cr, col::ink, 4);
  for (int side : {-1, 1}) {
    for (int k = 0; k < 2; ++k) {
      // The four whiskers are collected in one path and stroked together after the loops. On each
      // side the upper one rises by 10 and the lower one stays level at y = 282.
      cairo_move_to(cr, 312 + side * 60, 268 + k * 14);
      cairo_line_to(cr, 312 + side * 130, 258 + k * 24);
    }
  }
  stroke(cr, col::ink, 3);
  cheek(cr, 240, 262, 16);
  cheek(cr, 384, 262, 16);
  // A ball of wool in the grass and flowers at the sides.
  circle(cr, 110, 540, 48);
  shape(cr, hex(0x3fa0ff), kLine);
  for (int i = 0; i < 4; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 110 - 40 + i * 18, 540, 48, -0.9, 0.9);
    stroke(cr, hex(0x1f6fcf), 4);
  }
  // The loose thread starts about 45 from the ball's centre, just inside its radius of 48, so that
  // it looks attached.
  cairo_move_to(cr, 150, 560);
  cairo_curve_to(cr, 190, 610, 230, 590, 240, 600);
  stroke(cr, hex(0x1f6fcf), 5);
  flower(cr, 560, 430, 22, col::red);
  flower(cr, 70, 420, 20, col::yellow, col::orange);
  flower(cr, 600, 540, 18, col::pink);
  flower(cr, -120, 470, 24, col::purple);
  flower(cr, 760, 470, 22, col::red);
  flower(cr, -300, 430, 20, col::yellow, col::orange);
  roundTree(cr, -180, 410, 260, hex(0x33b347));
  roundTree(cr, 880, 410, 280, hex(0x2ea544));
}

// Unlike the cat, the puppy gets its tail and ears after the body and head, so they lie on top.
// The collar goes between body and head, and the head covers its upper edge.
void motifDog(cairo_t* cr) {
  skyBand(cr, hex(0x53c2ff), hex(0xc9f0ff));
  fluffyCloud(cr, 60, 70, 170, 70);
  fluffyCloud(cr, 420, 40, 150, 62);
  fluffyCloud(cr, -320, 90, 170, 70);
  fluffyCloud(cr, 820, 80, 170, 70);
  // Hills far away.
  ellipse(cr, 120, 440, 330, 140);
  // Both hills are whole ellipses; the ground painted next hides their lower halves.
  shapeFlat(cr, hex(0x8de070), kLine);
  ellipse(cr, 560, 450, 320, 130);
  shapeFlat(cr, hex(0x7fd462), kLine);
  groundBand(cr, 430, hex(0x57c443), 8, 220);
  grassTufts(cr, 470, 610, hex(0x57c443), 9);
  // The kennel on the left.
  const Rgb wood = hex(0x3f8ff0);
  polygon(cr, {{30, 250}, {130, 170}, {230, 250}, {230, 450}, {30, 450}});
  shape(cr, wood, kLine);
  // The roof is a bent strip: the first three points run along its outer edge, the last three come
  // back along the inner edge.
  polygon(cr, {{10, 262}, {130, 150}, {250, 262}, {234, 278}, {130, 182}, {26, 278}});
  shape(cr, col::red, kLine);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 80, 450);
  cairo_line_to(cr, 80, 360);
  cairo_arc(cr, 130, 360, 50, M_PI, 2 * M_PI);
  cairo_line_to(cr, 180, 450);
  cairo_close_path(cr);
  shapeFlat(cr, hex(0x2a2540), kLine);
  // A bone in front of the kennel.
  {
    Saved s(cr);
    cairo_translate(cr, 120, 530);
    cairo_rotate(cr, -0.2);
    roundedRect(cr, -45, -10, 90, 20, 8);
    circle(cr, -48, -10, 14);
    circle(cr, -48, 10, 14);
    circle(cr, 48, -10, 14);
    circle(cr, 48, 10, 14);
    // The bar and the four knobs are overlapping parts of one path. The winding rule fills them as
    // one bone, provided they all run the same way round; the even-odd rule would leave holes
    // where two of them overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    shapeFlat(cr, col::cream, kLine * 0.8);
  }
  // The puppy: brown with a white chest and a red collar.
  const Rgb fur = hex(0xc98042), light = hex(0xfff1dc);
  blob(cr, {{380, 330},
            {470, 380},
            {490, 520},
            {450, 580},
            {380, 590},
            {310, 580},
            {270, 520},
            {290, 380}});
  shape(cr, fur, kLine);
  ellipse(cr, 380, 500, 55, 75);
  shapeFlat(cr, light, 0);
  for (double x : {330.0, 430.0}) {
    ellipse(cr, x, 585, 42, 24);
    shapeFlat(cr, light, kLine);
  }
  // Wagging tail.
  cairo_move_to(cr, 480, 520);
  cairo_curve_to(cr, 540, 500, 560, 440, 540, 410);
  // Two strokes again, here 32 and 22 wide, so the rim is 5.
  stroke(cr, ink(fur), 32);
  cairo_move_to(cr, 480, 520);
  cairo_curve_to(cr, 540, 500, 560, 440, 540, 410);
  stroke(cr, fur, 22);
  // Collar.
  roundedRect(cr, 315, 335, 130, 26, 13);
  shapeFlat(cr, col::red, kLine * 0.8);
  circle(cr, 380, 375, 16);
  shapeFlat(cr, col::yellow, kLine * 0.7);
  // Head and floppy ears.
  ellipse(cr, 380, 250, 110, 95);
  shape(cr, fur, kLine);
  for (int side : {-1, 1}) {
    Saved s(cr);
    cairo_translate(cr, 380 + side * 105, 240);
    cairo_rotate(cr, side * 0.25);
    // The ear hangs 30 below the point it turns about, so the turn swings its lower end inwards,
    // towards the cheek.
    ellipse(cr, 0, 30, 36, 70);
    shape(cr, hex(0x7a4622), kLine);
  }
  ellipse(cr, 350, 220, 38, 34);  // a patch round one eye
  fill(cr, hex(0x7a4622));
  ellipse(cr, 380, 290, 60, 44);
  shapeFlat(cr, light, 0);
  cartoonEye(cr, 345, 225, 22, 0.2, 0.2);
  cartoonEye(cr, 415, 225, 22, 0.2, 0.2);
  ellipse(cr, 380, 270, 22, 15);
  shapeFlat(cr, col::ink, 0);
  smile(cr, 380, 310, 50, 4);
  // The tongue follows the smile, because it has to cover part of the mouth line.
  ellipse(cr, 388, 322, 12, 16);
  shapeFlat(cr, hex(0xff6f91), 3);
  cheek(cr, 318, 284, 14);
  cheek(cr, 442, 284, 14);
  // The ball, big and striped, on the right.
  circle(cr, 560, 540, 52);
  shape(cr, col::yellow, kLine);
  cairo_save(cr);
  // The radius of 49 is the ball's 52 less half the outline width of 6. The stripe therefore stops
  // at the inner edge of the outline, which needs no second stroke, unlike the cow's body.
  circle(cr, 560, 540, 49);
  cairo_clip(cr);
  cairo_rectangle(cr, 500, 522, 130, 36);
  fill(cr, col::red);
  // Without this, the clip would stay in force and hide everything drawn after it outside the
  // ball.
  cairo_restore(cr);
  gloss(cr, 540, 515, 18, 10, 0.6);
  flower(cr, 250, 470, 18, col::purple);
  flower(cr, -200, 480, 22, col::pink);
  flower(cr, 780, 480, 22, col::orange, col::yellow);
  roundTree(cr, -340, 450, 300, hex(0x2aa243));
  roundTree(cr, 940, 450, 280, hex(0x33b347));
  // A little sun peeking between clouds.
  sun(cr, 300, 60, 36, false);
  fluffyCloud(cr, 250, 70, 130, 52);
}

}  // namespace artgen
