// The parents' corner: the clown info button, the studio's promotion card, the info
// screen with its link icons and promoted games, tell-a-friend, close, and the app icon.
#include <cmath>
#include <string>

#include "art/art.hpp"
#include "core/backdrop.hpp"
#include "art/motif_kit.hpp"
#include "art/symbols.hpp"
#include "core/rng.hpp"

namespace artgen {
namespace {

// Used by the card's title and by the star row of the info screen, which picks colours with i % 6,
// so a change in the number of entries must change that 6 too.
const std::vector<Rgb> kLetters = {hex(0xf2403a), hex(0xff8c19), hex(0xffc21b),
                                   hex(0x3cc43c), hex(0x2a8cf0), hex(0x9b4ee0)};

// Painted back to front: hair, face, hat, eyes, mouth, nose, cheeks. The face hides the inner
// parts of the hair puffs, and the nose overlaps the top of the mouth.
void clownButton(cairo_t* cr) {
  const double cx = 53.5, cy = 41;
  // Curly hair puffs on both sides.
  for (int side : {-1, 1})
    for (int i = 0; i < 3; ++i) {
      // Lower puffs stand further out: with i = 0, 1, 2 the centres are 30, 34 and 38 from the
      // middle, at y 27, 41 and 55.
      circle(cr, cx + side * (30 + i * 4), cy - 14 + i * 14, 13);
      shape(cr, i % 2 ? col::orange : col::red, 2.5);
    }
  circle(cr, cx, cy + 2, 33);
  shape(cr, hex(0xfff3e6), 3);
  // A little party hat.
  polygon(cr, {{cx - 16, cy - 26}, {cx, cy - 52}, {cx + 16, cy - 26}});
  shape(cr, col::blue, 2.5);
  circle(cr, cx, cy - 53, 5);
  shape(cr, col::yellow, 2);
  for (int side : {-1, 1}) {
    ellipse(cr, cx + side * 12, cy - 6, 5, 7);
    fill(cr, col::ink);
    // The offset of -1.5 is not multiplied by side, so both highlights sit to the left and the
    // eyes catch the same light.
    circle(cr, cx + side * 12 - 1.5, cy - 8.5, 1.8);
    fill(cr, col::white);
    cairo_move_to(cr, cx + side * 18, cy - 18);
    cairo_line_to(cr, cx + side * 6, cy - 20);
    stroke(cr, col::ink, 2.2);
  }
  cairo_new_sub_path(cr);
  // With y pointing down, angles growing from 0.25 to pi - 0.25 pass through the bottom of the
  // circle. Closing the path adds the straight upper edge, which makes an open, laughing mouth.
  cairo_arc(cr, cx, cy + 8, 18, 0.25, M_PI - 0.25);
  cairo_close_path(cr);
  shapeLine(cr, col::red, ink(col::red), 2.2);
  circle(cr, cx, cy + 6, 8);
  shape(cr, col::red, 2.2);
  gloss(cr, cx - 3, cy + 3, 3, 2, 0.8);
  cheek(cr, cx - 22, cy + 8, 6);
  cheek(cr, cx + 22, cy + 8, 6);
}

void promotionCard(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 570, 360);
  fillGradient(cr, hex(0x4fb8ff), hex(0x9fe0ff), 0, 360);
  Rng rng(71);
  for (int i = 0; i < 40; ++i) {
    star(cr, rng.range(0, 570), rng.range(0, 360), rng.range(4, 9), 2, 5, rng.range(0, 60), 0.4);
    fill(cr, col::white, 0.4);
  }
  titleText(cr, "Tilly Studio", 285, 92, 46, kLetters, 4, 3);
  // A shelf of the studio's games.
  roundedRect(cr, 62, 124, 446, 130, 30);
  // The last argument keeps the path after filling, so the stroke below can outline the same
  // rectangle.
  fill(cr, col::white, 0.55, true);
  stroke(cr, col::white, 3);
  const Icon icons[] = {Icon::Cat, Icon::Car, Icon::Fish, Icon::Rocket, Icon::Dino};
  const Rgb faces[] = {col::orange, col::red, col::teal, col::purple, col::green};
  // Faces and icons pair up by index. The tiles run from x 80 to 416 + 74 = 490, which leaves 18
  // units free at each end of the shelf (62 to 508).
  for (int i = 0; i < 5; ++i) appTile(cr, 80 + i * 84, 148, 74, faces[i], icons[i]);
  fluffyCloud(cr, 20, 280, 150, 56);
  fluffyCloud(cr, 400, 290, 150, 56);
  {
    const int sides[4] = {1, 1, -1, -1};
    jigsawPath(cr, 285, 305, 54, sides);
    shape(cr, col::orange, 3.5);
  }
  // The close corner (top right of the screen).
  roundButton(cr, 500, 52, 22, hex(0xf2403a));
  // The sign of k flips the slope: one bar falls from y 44 to 60, the other rises from 60 to 44.
  // Both gather in one path for a single stroke.
  for (int k : {-1, 1}) {
    cairo_move_to(cr, 492, 52 - 8 * k);
    cairo_line_to(cr, 508, 52 + 8 * k);
  }
  stroke(cr, col::white, 5);
}

// Warm light all round: tall and wide screens show more of it and its dots (its run-ons).
void infoBackdrop(cairo_t* cr) {
  // This must be the name the backdrop is registered under in addInfoPictures.
  const Area world = worldOf("infoscreen.png");
  // The stops at 0 and 360 are the picture's top and bottom; those at -300 and 660 carry the
  // gradient on into the run-ons.
  fillStops(
      cr, world,
      {{-300, hex(0xfff3b0)}, {0, hex(0xffe37a)}, {360, hex(0xffb84a)}, {660, hex(0xff9f3a)}});
  // The dots share one sequence of draws, x, y, then radius, so an extra draw inside the loop
  // would move every later dot.
  Rng rng(73);
  for (int i = 0; i < 50; ++i) {
    const double x = rng.range(0, 570), y = rng.range(0, 360);
    circle(cr, x, y, rng.range(5, 14));
    fill(cr, col::white, 0.18);
  }
  // A separate generator keeps the outer dots independent of how many draws the inner ones use.
  Rng more(74);
  scatterOutside(more, world, {0, 0, 570, 360}, 180, [&](double x, double y) {
    circle(cr, x, y, more.range(5, 14));
    fill(cr, col::white, 0.18);
  });
  // Screen (x, y) lies at (x + 45, y + 20) here.
  auto panel = [&](double x, double y, double w, double h, Rgb c) {
    roundedRect(cr, x + 45, y + 24, w, h, 26);
    fill(cr, col::ink, 0.15);
    roundedRect(cr, x + 45, y + 20, w, h, 26);
    fill(cr, c, 0.9, true);
    stroke(cr, col::white, 4);
  };
  // Order matters because the panels overlap: this one ends at screen y 230 and the links start at
  // 222, while the tell-a-friend panel covers its right end from x 350 to 402.
  panel(30, 62, 372, 168, hex(0xfff6dc));  // the games
  panel(34, 222, 340, 74, hex(0xdff3ff));  // the links
  panel(350, 152, 80, 76, hex(0xffe0ec));  // tell a friend
  // A row of stars along the top.
  for (int i = 0; i < 9; ++i) {
    star(cr, 80 + i * 42, 46, 10, 4.5, 5, i * 8, 0.4);
    shape(cr, kLetters[i % 6], 2);
  }
}

// The face spans 3 to 83 both ways, so its middle is 43, the centre line of several icons below.
// Call it first, since it would cover anything already drawn there.
void linkTile(cairo_t* cr, Rgb face) { tileButton(cr, 3, 3, 80, 80, 20, face); }

void birdIcon(cairo_t* cr) {
  linkTile(cr, hex(0x3fb6f5));
  // A round little bird singing: our own chirp symbol.
  ellipse(cr, 40, 48, 22, 18);
  shapeLine(cr, col::white, hex(0x1f7fc0), 3);
  circle(cr, 54, 34, 11);
  shapeLine(cr, col::white, hex(0x1f7fc0), 3);
  polygon(cr, {{63, 33}, {73, 36}, {63, 39}});
  fill(cr, col::orange);
  circle(cr, 56, 32, 2.4);
  fill(cr, col::ink);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 22, 46);
  cairo_curve_to(cr, 30, 40, 40, 44, 44, 54);
  stroke(cr, hex(0x1f7fc0), 3);
  icon(cr, Icon::Note, 24, 24, 18);
}

void friendsIcon(cairo_t* cr) {
  linkTile(cr, hex(0x3b68d8));
  for (int i = 0; i < 2; ++i) {
    const double x = 32 + i * 22, s = i ? 0.9 : 1.0;
    circle(cr, x, 34, 10 * s);
    fill(cr, col::white);
    cairo_new_sub_path(cr);
    // From pi to 2 pi the arc passes over the top, giving shoulders with a flat base at y 66 for
    // both figures, whatever their scale.
    cairo_arc(cr, x, 66, 17 * s, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fill(cr, col::white);
  }
  heart(cr, 43, 20, 14);
  fill(cr, col::pink);
}

void voteIcon(cairo_t* cr) {
  linkTile(cr, hex(0xffb01b));
  star(cr, 43, 45, 28, 12.5, 5, 0, 0.5);
  shapeLine(cr, col::white, hex(0xc77a00), 3);
  for (int i = 0; i < 3; ++i) {
    star(cr, 24 + i * 19, 74, 6, 2.6, 5, 0, 0.4);
    fill(cr, col::white);
  }
}

void globeIcon(cairo_t* cr) {
  linkTile(cr, hex(0x3cc46c));
  circle(cr, 43, 42, 25);
  shapeLine(cr, hex(0x5ab8ff), col::white, 3.5);
  Saved s(cr);
  // The clip is slightly smaller than the globe: the rim's inner edge lies at 25 - 1.75 = 23.25,
  // so land and grid lines stop at 23 without painting over it.
  circle(cr, 43, 42, 23);
  cairo_clip(cr);
  blob(cr, {{30, 24}, {44, 22}, {46, 36}, {36, 44}, {26, 38}});
  fill(cr, col::white);
  blob(cr, {{48, 46}, {62, 44}, {64, 58}, {52, 64}});
  fill(cr, col::white);
  ellipse(cr, 43, 42, 12, 25);
  stroke(cr, col::white, 1.8, 0.7);
  cairo_move_to(cr, 18, 42);
  cairo_line_to(cr, 68, 42);
  stroke(cr, col::white, 1.8, 0.7);
}

void moreGamesIcon(cairo_t* cr) {
  linkTile(cr, hex(0x9b4ee0));
  const Rgb minis[] = {col::red, col::yellow, col::green, col::sky};
  for (int i = 0; i < 4; ++i) {
    // i % 2 gives the column and i / 2 the row, so i = 2 lands at (20, 42).
    roundedRect(cr, 20 + (i % 2) * 24, 18 + (i / 2) * 24, 20, 20, 5);
    shapeLine(cr, minis[i], col::white, 2.5);
  }
  circle(cr, 64, 64, 13);
  shapeLine(cr, col::white, hex(0x6a2ab0), 2.5);
  cairo_move_to(cr, 64, 57);
  cairo_line_to(cr, 64, 71);
  cairo_move_to(cr, 57, 64);
  cairo_line_to(cr, 71, 64);
  stroke(cr, hex(0x6a2ab0), 3.5);
}

void tellFriend(cairo_t* cr) {
  roundedRect(cr, 6, 16, 52, 38, 6);
  shapeLine(cr, col::white, col::ink, 2.6);
  // The flap stays an open path; the envelope's top edge completes the triangle.
  cairo_move_to(cr, 8, 19);
  cairo_line_to(cr, 32, 38);
  cairo_line_to(cr, 56, 19);
  stroke(cr, col::ink, 2.6);
  heart(cr, 32, 14, 26);
  shape(cr, col::red, 2.4);
  star(cr, 54, 10, 6, 2.5, 4);
  fill(cr, col::yellow);
}

void closeButton(cairo_t* cr) {
  roundButton(cr, 40.5, 39.5, 36, hex(0xf2403a));
  // The cross is drawn twice, first dark and 11 wide, then white and 7 wide, leaving a dark edge
  // of 2 units. The path is built again because stroking uses it up.
  for (int k : {-1, 1}) {
    cairo_move_to(cr, 40.5 - 13, 39.5 - 13 * k);
    cairo_line_to(cr, 40.5 + 13, 39.5 + 13 * k);
  }
  stroke(cr, ink(col::red), 11);
  for (int k : {-1, 1}) {
    cairo_move_to(cr, 40.5 - 13, 39.5 - 13 * k);
    cairo_line_to(cr, 40.5 + 13, 39.5 + 13 * k);
  }
  stroke(cr, col::white, 7);
}

void appIcon(cairo_t* cr) {
  roundedRect(cr, 0, 0, 512, 512, 110);
  // This clip is set outside any Saved scope and holds for the rest of the icon, trimming the long
  // rays and the hill to the rounded corners.
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, 512, 512);
  fillGradient(cr, hex(0x6fd0ff), hex(0x2a9cf0), 0, 512);
  for (int i = 0; i < 16; ++i) {
    // Each ray fills half of its pi / 8 step, leaving equal gaps. The length of 600 passes the
    // farthest corner, about 372 from the centre.
    const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
    cairo_move_to(cr, 256, 270);
    cairo_line_to(cr, 256 + std::cos(a0) * 600, 270 + std::sin(a0) * 600);
    cairo_line_to(cr, 256 + std::cos(a1) * 600, 270 + std::sin(a1) * 600);
    cairo_close_path(cr);
    fill(cr, col::white, 0.12);
  }
  // The centre lies below the bottom edge, so only the arch shows, rising to y 400 in the middle.
  ellipse(cr, 256, 520, 360, 120);
  shapeFlat(cr, hex(0x5cc443), 8);
  const int sides[4] = {1, 1, -1, -1};
  jigsawPath(cr, 238, 292, 270, sides);
  // The shadow is the same outline, 6 to the right and 8 down, so it has to come before the piece.
  fill(cr, col::ink, 0.2);
  jigsawPath(cr, 232, 284, 270, sides);
  fillGradient(cr, hex(0xffa04a), hex(0xf2402a), 120, 420, true);
  stroke(cr, ink(col::red), 12);
  gloss(cr, 160, 200, 50, 22, 0.5);
  for (int side : {-1, 1}) {
    circle(cr, 236 + side * 48, 262, 24);
    fill(cr, col::white);
    // Pupils shift 4 right and 4 down in both eyes, not mirrored, so they look the same way.
    circle(cr, 240 + side * 48, 266, 13);
    fill(cr, col::ink);
    circle(cr, 234 + side * 48, 259, 5);
    fill(cr, col::white);
  }
  smile(cr, 236, 318, 90, 11);
  cheek(cr, 236 - 84, 312, 18);
  cheek(cr, 236 + 84, 312, 18);
  // A crayon leaning on the piece: puzzles and colouring.
  Saved s(cr);
  // Moving before turning lets the crayon be drawn upright around its own origin. The turn of 0.5
  // radians then swings the tip from (0, 90) to about (357, 379), towards the piece.
  cairo_translate(cr, 400, 300);
  cairo_rotate(cr, 0.5);
  roundedRect(cr, -22, -130, 44, 170, 8);
  shape(cr, col::purple, 9);
  cairo_rectangle(cr, -22, -80, 44, 24);
  fill(cr, col::white, 0.6);
  polygon(cr, {{-22, 40}, {22, 40}, {0, 90}});
  shape(cr, col::tan, 9);
  polygon(cr, {{-8, 70}, {8, 70}, {0, 90}});
  fill(cr, col::purple);
}

}  // namespace

// Nothing is painted here: each entry pairs a file name with the function that draws it.
void addInfoPictures(Pictures& out) {
  out.push_back({"clownbutton.png", clownButton});
  out.push_back({"zanduad.jpg", promotionCard});
  addBackdrop(out, "infoscreen.png", infoBackdrop);
  out.push_back({"logo-twitter.png", birdIcon});
  out.push_back({"logo-facebook.png", friendsIcon});
  out.push_back({"logo-vote.png", voteIcon});
  out.push_back({"logo-rss.png", globeIcon});
  // The studio's other games, one tile each; the eighth leads to all of them.
  struct Game {
    Rgb face;
    Icon icon;
  };
  // Position decides the file number: the first entry becomes puzzlelinkicon01.png, so reordering
  // gives games different files.
  const Game games[7] = {{col::orange, Icon::Cat}, {col::red, Icon::Car},
                         {col::teal, Icon::Fish},  {col::pink, Icon::Piano},
                         {col::green, Icon::Dino}, {col::purple, Icon::Rocket},
                         {col::yellow, Icon::Duck}};
  for (int i = 0; i < 7; ++i) {
    // The lambda holds its own copy of the game, because the local array is gone by the time the
    // picture is drawn.
    const Game g = games[i];
    out.push_back({"puzzlelinkicon0" + std::to_string(i + 1) + ".png",
                   [g](cairo_t* cr) { appTile(cr, 3, 3, 80, g.face, g.icon); }});
  }
  out.push_back({"puzzlelinkicon08.png", moreGamesIcon});
  out.push_back({"tellafriend.png", tellFriend});
  out.push_back({"closebutton.png", closeButton});
  out.push_back({"Icon-512.png", appIcon});
}

}  // namespace artgen
