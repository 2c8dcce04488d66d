// Puzzle motifs that move: a fire engine, a sailing boat, a steam train and a rocket.
#include <cmath>

#include "art/motif_kit.hpp"
#include "core/rng.hpp"

namespace artgen {

// Paints from back to front: sky, houses, street, engine, then the lamp post and tree. Later
// shapes cover earlier ones, so moving a block changes what is hidden. The engine's parts use
// fixed coordinates that depend on one another, so shifting it means shifting the body, cab,
// ladder, stripe and wheels together.
void motifFireTruck(cairo_t* cr) {
  skyBand(cr, hex(0x5cc6ff), hex(0xd0f1ff));
  fluffyCloud(cr, 380, 50, 170, 70);
  fluffyCloud(cr, 40, 80, 150, 60);
  // Town houses behind the street.
  const Rgb houses[] = {hex(0xa070f0), hex(0x22c1b0), hex(0xffb0c8), hex(0x6fc0ff), hex(0xffd04a)};
  for (int i = -4; i < 8; ++i) {
    // The remainder of a negative number is negative in C++, so 3 is added before the second % 3
    // to keep the height step at 0, 1 or 2. For i = -4, -148 % 3 is -1, which becomes 2, and h is
    // 150 + 2 * 40 = 230.
    const double x = i * 150 - 40, h = 150 + (i * 37 % 3 + 3) % 3 * 40;
    // Adding 8 keeps the index from going negative: the first house, i = -4, takes houses[4].
    const Rgb c = houses[(i + 8) % 5];
    // The wall starts at 360 - h and is h + 20 tall, so it ends at y = 380 for any h, exactly
    // where the pavement begins.
    cairo_rectangle(cr, x, 360 - h, 130, h + 20);
    shape(cr, c, kLine);
    polygon(cr, {{x - 10, 362 - h}, {x + 65, 300 - h}, {x + 140, 362 - h}});
    shape(cr, darker(c, 0.25), kLine);
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 2; ++k) {
        roundedRect(cr, x + 20 + k * 56, 380 - h + r * 60, 34, 36, 4);
        shapeLine(cr, hex(0xfff3a8), col::ink, 4);
      }
  }
  // Street and pavement.
  cairo_rectangle(cr, kWideL, 380, kWideR - kWideL, 40);
  shapeFlat(cr, hex(0xd9dce6), kLine);
  cairo_rectangle(cr, kWideL, 420, kWideR - kWideL, 220);
  fillGradient(cr, hex(0x6a6e80), hex(0x545868), 420, 624);
  for (double x = -880; x < 1500; x += 120) {
    roundedRect(cr, x, 560, 70, 12, 6);
    fill(cr, col::yellow);
  }
  // The fire engine.
  const Rgb red = hex(0xf0302a);
  roundedRect(cr, 60, 300, 380, 200, 22);
  shape(cr, red, kLine);
  // The cab starts at x = 430 while the body ends at 440; the overlap of 10 leaves no gap between
  // them.
  roundedRect(cr, 430, 340, 150, 160, 24);  // cab
  shape(cr, red, kLine);
  roundedRect(cr, 460, 360, 90, 70, 12);  // cab window
  shapeLine(cr, hex(0x9fe2ff), col::ink, kLine);
  gloss(cr, 485, 380, 18, 9, 0.7);
  // Ladder on the roof.
  roundedRect(cr, 70, 258, 350, 26, 6);
  shapeFlat(cr, hex(0xdfe4ee), kLine * 0.8);
  // The rungs collect in one path and are stroked together after the loop. They run from x = 90 to
  // 396, inside the rail that spans 70 to 420.
  for (double x = 90; x < 420; x += 34) {
    cairo_move_to(cr, x, 262);
    cairo_line_to(cr, x, 280);
  }
  stroke(cr, hex(0x8890a4), 5);
  roundedRect(cr, 150, 280, 30, 24, 4);
  shapeFlat(cr, hex(0xdfe4ee), kLine * 0.7);
  roundedRect(cr, 320, 280, 30, 24, 4);
  shapeFlat(cr, hex(0xdfe4ee), kLine * 0.7);
  // Blue light and a white stripe with hose reel.
  roundedRect(cr, 490, 310, 44, 32, 10);
  shape(cr, hex(0x2a8cff), kLine * 0.8);
  gloss(cr, 502, 318, 8, 5, 0.8);
  // The stripe is 520 wide from x = 60, so it ends at 580, the right edge of the cab, and crosses
  // the seam between body and cab.
  cairo_rectangle(cr, 60, 400, 520, 26);
  fill(cr, col::white);
  for (int i = 0; i < 3; ++i) {
    roundedRect(cr, 90 + i * 110, 320, 80, 66, 10);
    shapeFlat(cr, darker(red, 0.15), kLine * 0.7);
  }
  // The reel's centre height is that of the lockers behind it: 320 + 66 / 2 = 353.
  circle(cr, 245, 353, 26);
  shapeFlat(cr, col::yellow, kLine * 0.8);
  circle(cr, 245, 353, 10);
  shapeFlat(cr, hex(0xd0a010), 0);
  roundedRect(cr, 560, 450, 34, 22, 8);  // headlight
  shapeFlat(cr, hex(0xfff3a8), kLine * 0.7);
  // The wheel centres lie 5 below the body's bottom edge at y = 500, and the wheels come after the
  // body so that they cover that edge.
  wheel(cr, 160, 505, 50);
  wheel(cr, 340, 505, 50);
  wheel(cr, 510, 505, 50);
  // A traffic light on the left and a tree on the right.
  roundedRect(cr, -80, 140, 16, 260, 6);
  shape(cr, col::grey, kLine);
  roundedRect(cr, -110, 120, 76, 150, 20);
  shape(cr, hex(0x3b3b4a), kLine);
  const Rgb lights[] = {col::red, col::yellow, col::green};
  for (int i = 0; i < 3; ++i) {
    circle(cr, -72, 150 + i * 44, 16);
    // Only the last lamp, green, keeps its full colour; the other two are darkened by half and
    // look switched off.
    fill(cr, i == 2 ? lights[i] : darker(lights[i], 0.5));
  }
  roundTree(cr, 760, 380, 260, hex(0x33b347));
}

// The order carries the depth here: the island and palm come before the sea, so the waves hide the
// island's lower half, and the boat comes after the sea so that its hull stays whole. The foam
// goes on last along the hull's bottom edge to blend the two.
void motifSailboat(cairo_t* cr) {
  skyBand(cr, hex(0x3aaaff), hex(0xc4ecff), 0, 400);
  sun(cr, 520, 100, 56);
  fluffyCloud(cr, 30, 60, 170, 70);
  fluffyCloud(cr, -320, 120, 170, 70);
  fluffyCloud(cr, 820, 70, 170, 70);
  // Gulls.
  for (const Pt& b : {Pt{300, 80}, Pt{350, 120}, Pt{150, 190}}) {
    // Two curves that meet at b form the wings. They share one path, so a single stroke draws the
    // whole bird, 20 units to either side of b.
    cairo_move_to(cr, b.x - 20, b.y);
    cairo_curve_to(cr, b.x - 12, b.y - 12, b.x - 4, b.y - 10, b.x, b.y);
    cairo_curve_to(cr, b.x + 4, b.y - 10, b.x + 12, b.y - 12, b.x + 20, b.y);
    stroke(cr, col::ink, 4.5);
  }
  // An island with a palm tree on the left.
  ellipse(cr, 40, 400, 150, 60);
  shapeFlat(cr, hex(0xf6d58a), kLine);
  cairo_move_to(cr, 40, 370);
  cairo_curve_to(cr, 50, 300, 70, 260, 60, 220);
  // The trunk is stroked twice along the same curve, first 24 wide in the outline colour and then
  // 14 wide in brown, which leaves a rim of 5 on both sides. Both copies of the curve must stay
  // identical.
  stroke(cr, ink(col::brown), 24);
  cairo_move_to(cr, 40, 370);
  cairo_curve_to(cr, 50, 300, 70, 260, 60, 220);
  stroke(cr, col::brown, 14);
  for (int i = 0; i < 5; ++i) {
    // The angles run from -pi to 0 in steps of 45 degrees. With y pointing down, negative angles
    // point up, so the fronds fan over the upper half and i = 2 stands upright.
    const double a = -M_PI + i * M_PI / 4;
    // The transform is restored at the end of each pass; otherwise the shifts and turns would add
    // up from frond to frond.
    Saved s(cr);
    cairo_translate(cr, 60, 220);
    cairo_rotate(cr, a);
    ellipse(cr, 55, 0, 60, 18);
    shape(cr, hex(0x36b84a), kLine * 0.8);
  }
  // The sea: bands of waves, darker towards the bottom.
  const Rgb seas[] = {hex(0x35b8ff), hex(0x1f9ef0), hex(0x1787dc), hex(0x0f6fc4)};
  for (int i = 0; i < 4; ++i) {
    // The crests sit around y = 370, 434, 498 and 562. Each band is filled down to the same bottom
    // edge, so the next one overlaps it and no gap can open between them.
    const double y = 370 + i * 64;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, kWideL, kMotif + 10);
    for (double x = kWideL; x <= kWideR; x += 6) {
      // One wave is 2 * pi * 48, about 302 units long, so steps of 6 give roughly 50 segments and
      // look smooth. The i * 50 shifts the phase so that the crests of neighbouring bands do not
      // line up.
      cairo_line_to(cr, x, y + 10 * std::sin((x + i * 50) / 48));
    }
    cairo_line_to(cr, kWideR, kMotif + 10);
    cairo_close_path(cr);
    // The last argument keeps the path alive for the light stroke that follows.
    fill(cr, seas[i], 1, true);
    stroke(cr, lighter(seas[i], 0.4), 4);
  }
  // The boat.
  const Rgb hull = hex(0xf2443a);
  cairo_move_to(cr, 326, 120);
  cairo_line_to(cr, 326, 420);
  stroke(cr, ink(col::brown), 16);
  cairo_move_to(cr, 326, 120);
  cairo_line_to(cr, 326, 420);
  stroke(cr, col::brown, 9);
  polygon(cr, {{338, 130}, {338, 380}, {520, 380}});  // main sail, striped
  {
    Saved s(cr);
    polygon(cr, {{338, 130}, {338, 380}, {520, 380}});
    // The sail becomes the clip and also stays as the current path, which the white fill then
    // uses. The stripes are wider than the sail, from x = 330 to 530, and the clip trims them to
    // the triangle.
    cairo_clip_preserve(cr);
    fill(cr, col::white, 1, false);
    for (int i = 0; i < 5; ++i) {
      cairo_rectangle(cr, 330, 150 + i * 50, 200, 25);
      fill(cr, col::yellow);
    }
  }
  // The outline waits until the clip is gone, because inside it the outer half of the line would
  // be cut off.
  polygon(cr, {{338, 130}, {338, 380}, {520, 380}});
  stroke(cr, col::ink, kLine);
  polygon(cr, {{314, 160}, {314, 380}, {190, 380}});  // front sail
  shape(cr, hex(0x4fd0ff), kLine);
  polygon(cr, {{330, 110}, {330, 80}, {380, 95}});
  shape(cr, col::green, kLine * 0.7);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 150, 390);
  cairo_line_to(cr, 520, 390);
  cairo_curve_to(cr, 500, 450, 470, 470, 440, 470);
  cairo_line_to(cr, 220, 470);
  cairo_curve_to(cr, 190, 470, 165, 440, 150, 390);
  cairo_close_path(cr);
  shape(cr, hull, kLine);
  // At this height the hull is wider than the stripe's span of 172 to 502, so no clip is needed.
  cairo_rectangle(cr, 172, 415, 330, 14);
  fill(cr, col::white);
  for (double x : {240.0, 320.0, 400.0}) {
    circle(cr, x, 446, 12);
    shapeLine(cr, hex(0x9fe2ff), col::ink, 4);
  }
  // Foam where the hull meets the water.
  for (double x = 160; x < 520; x += 40) {
    circle(cr, x, 472, 14);
    fill(cr, col::white, 0.9);
  }
  // A jumping fish and a starfish on the sea.
  {
    Saved s(cr);
    // The fish is drawn around its own origin with the head towards +x; the negative turn lifts
    // the head, since y points down.
    cairo_translate(cr, 560, 480);
    cairo_rotate(cr, -0.6);
    ellipse(cr, 0, 0, 46, 24);
    shape(cr, col::orange, kLine * 0.8);
    polygon(cr, {{-40, 0}, {-70, -22}, {-70, 22}});
    shape(cr, col::orange, kLine * 0.8);
    circle(cr, 22, -6, 6);
    fill(cr, col::ink);
  }
  star(cr, 90, 560, 40, 18, 5, 10, 0.5);
  shape(cr, col::yellow, kLine * 0.8);
  cairo_new_sub_path(cr);
  // From 0 to pi the arc passes through the larger y values, so the ripple sags like a bowl.
  cairo_arc(cr, 210, 560, 22, 0, M_PI);
  stroke(cr, col::white, 5);
}

// Scenery comes first, then track, steam, wagon and engine. The engine faces left, with its boiler
// front at x = 250 and the cab at the right, and its wheels are painted after the body so that
// they overlap it.
void motifTrain(cairo_t* cr) {
  skyBand(cr, hex(0x58c0ff), hex(0xd8f4ff));
  sun(cr, 90, 90, 50);
  fluffyCloud(cr, 480, 60, 140, 58);
  fluffyCloud(cr, 830, 90, 160, 64);
  // Green hills and a mountain.
  polygon(cr, {{220, 330}, {400, 110}, {580, 330}});
  shapeFlat(cr, hex(0x9aa8d8), kLine);
  // The snow cap's outer corners follow the mountain's slopes: at y = 160 the left slope is at
  // about x = 359 and the cap starts at 360. Moving the peak means moving these points as well.
  polygon(cr, {{360, 160}, {400, 110}, {440, 160}, {420, 172}, {400, 158}, {380, 172}});
  shapeFlat(cr, col::white, kLine * 0.7);
  ellipse(cr, 100, 380, 320, 110);
  shapeFlat(cr, hex(0x9ee26a), kLine);
  ellipse(cr, 620, 390, 300, 100);
  shapeFlat(cr, hex(0x8cd85a), kLine);
  groundBand(cr, 470, hex(0x5cc443), 0, 300);
  // Rails.
  cairo_rectangle(cr, kWideL, 500, kWideR - kWideL, 16);
  fill(cr, hex(0x8a6040));
  for (double x = -880; x < 1500; x += 46) {
    roundedRect(cr, x, 510, 28, 30, 4);
    shapeFlat(cr, hex(0xa8744a), 3);
  }
  // The rail comes after the sleepers and covers their top ends, which start at y = 510.
  cairo_rectangle(cr, kWideL, 506, kWideR - kWideL, 10);
  fill(cr, hex(0x707888));
  grassTufts(cr, 560, 620, hex(0x5cc443), 13);
  // Steam puffs.
  for (int i = 0; i < 4; ++i) {
    // Each puff is further left, higher and larger: the first has radius 26 at (470, 150), the
    // last radius 50 at (320, 72).
    circle(cr, 470 - i * 50, 150 - i * 26, 26 + i * 8);
    fill(cr, col::white, 0.92, true);
    stroke(cr, hex(0x9fb5d0), 4);
  }
  // A wagon with coloured blocks behind the engine.
  roundedRect(cr, 40, 380, 180, 100, 14);
  shape(cr, hex(0x2f86f0), kLine);
  const Rgb blocks[] = {col::yellow, col::red, col::green};
  for (int i = 0; i < 3; ++i) {
    // The blocks end at y = 382, just over the wagon's top edge at 380, so they appear to rest on
    // it.
    roundedRect(cr, 55 + i * 55, 330, 48, 52, 8);
    shape(cr, blocks[i], kLine * 0.8);
  }
  wheel(cr, 85, 490, 30);
  wheel(cr, 175, 490, 30);
  // The coupling spans x = 214 to 254 and so bridges the gap from the wagon's edge at 220 to the
  // engine at 250, whose body then covers its right end.
  roundedRect(cr, 214, 430, 40, 14, 6);
  fill(cr, col::ink);
  // The engine.
  const Rgb body = hex(0x2fbf5a), trim = hex(0xf2443a);
  roundedRect(cr, 250, 340, 230, 140, 20);
  shape(cr, body, kLine);
  roundedRect(cr, 400, 250, 130, 230, 18);  // cab
  shape(cr, trim, kLine);
  roundedRect(cr, 380, 230, 170, 34, 12);  // roof
  shape(cr, hex(0x3b3b4a), kLine);
  roundedRect(cr, 425, 280, 80, 70, 10);
  shapeLine(cr, hex(0x9fe2ff), col::ink, kLine);
  gloss(cr, 446, 296, 16, 8, 0.7);
  roundedRect(cr, 290, 250, 50, 96, 10);  // chimney
  shape(cr, hex(0x3b3b4a), kLine);
  roundedRect(cr, 276, 236, 78, 26, 10);
  shape(cr, hex(0x3b3b4a), kLine);
  circle(cr, 250, 410, 40);  // boiler front
  shape(cr, col::yellow, kLine);
  circle(cr, 250, 410, 16);
  fill(cr, hex(0xfff3a8));
  cairo_rectangle(cr, 260, 440, 220, 18);
  fill(cr, col::yellow);
  polygon(cr, {{200, 480}, {240, 450}, {240, 500}, {196, 500}});  // cow catcher
  shapeFlat(cr, trim, kLine * 0.8);
  wheel(cr, 300, 488, 36);
  wheel(cr, 390, 488, 36);
  wheel(cr, 480, 480, 48);
  // The rod runs from x = 300 to 480, the centres of the first and last engine wheels, and must
  // follow the wheels to lie on top of them.
  roundedRect(cr, 300, 482, 180, 12, 6);
  shapeFlat(cr, col::grey, 4);
  flower(cr, 560, 560, 20, col::pink);
  flower(cr, 80, 570, 18, col::purple);
  roundTree(cr, 680, 470, 220, hex(0x2ea544));
  roundTree(cr, -220, 470, 240, hex(0x36b34a));
}

// The sky and planets use plain picture coordinates, while the rocket is drawn upright around its
// own origin and tilted as a whole by the transform. That transform holds until the function
// returns, so anything added at the end would be tilted too.
void motifRocket(cairo_t* cr) {
  skyBand(cr, hex(0x1b1f5e), hex(0x4a3a9a));
  Rng rng(808);
  for (int i = 0; i < 90; ++i) {
    // A star takes four draws: x, y, size and opacity. Adding, removing or reordering a draw
    // changes the stars after it as well.
    const double x = rng.range(kWideL, kWideR), y = rng.range(0, kMotif);
    star(cr, x, y, rng.range(4, 9), 2, 4, 0, 0.3);
    fill(cr, col::white, rng.range(0.5, 1));
  }
  // A ringed planet, the moon and the Earth.
  circle(cr, 120, 130, 70);
  shape(cr, hex(0xff9a3a), kLine);
  {
    Saved s(cr);
    cairo_translate(cr, 120, 130);
    cairo_rotate(cr, -0.35);
    // The ring is stroked over the finished planet, so it passes in front of the disc on both its
    // near and far side.
    ellipse(cr, 0, 0, 120, 26);
    stroke(cr, hex(0xffd36a), 14);
  }
  circle(cr, 540, 90, 50);
  shape(cr, hex(0xf2f0d8), kLine);
  circle(cr, 525, 80, 12);
  circle(cr, 555, 110, 8);
  fill(cr, hex(0xd8d4b0));
  circle(cr, 110, 520, 80);
  shape(cr, hex(0x2f8cf0), kLine);
  blob(cr, {{70, 480}, {120, 470}, {140, 510}, {100, 540}, {60, 520}});
  fill(cr, col::green);
  blob(cr, {{130, 560}, {170, 540}, {175, 580}, {140, 595}});
  fill(cr, col::green);
  // The rocket, tilted towards the top right.
  Saved s(cr);
  cairo_translate(cr, 340, 330);
  // 0.45 radians is about 26 degrees clockwise. The nose at (0, -220) lands near (436, 132) in the
  // picture.
  cairo_rotate(cr, 0.45);
  // Flame.
  blob(cr, {{-40, 150}, {0, 290}, {40, 150}});
  shapeFlat(cr, col::orange, kLine);
  blob(cr, {{-22, 150}, {0, 240}, {22, 150}});
  fill(cr, col::yellow);
  // Fins.
  polygon(cr, {{-60, 40}, {-120, 150}, {-50, 130}});
  shape(cr, col::red, kLine);
  polygon(cr, {{60, 40}, {120, 150}, {50, 130}});
  shape(cr, col::red, kLine);
  // Body.
  cairo_new_sub_path(cr);
  // The same body outline is traced three times: for the fill, for the clip and for the final
  // line. A change to its shape has to be made in all three places.
  cairo_move_to(cr, 0, -220);
  cairo_curve_to(cr, 90, -140, 80, 60, 60, 150);
  cairo_line_to(cr, -60, 150);
  cairo_curve_to(cr, -80, 60, -90, -140, 0, -220);
  cairo_close_path(cr);
  shape(cr, hex(0xf4f4fa), kLine);
  {
    Saved c(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -220);
    cairo_curve_to(cr, 90, -140, 80, 60, 60, 150);
    cairo_line_to(cr, -60, 150);
    cairo_curve_to(cr, -80, 60, -90, -140, 0, -220);
    cairo_close_path(cr);
    // The clip turns two plain rectangles into a red nose and tail band that follow the curved
    // sides.
    cairo_clip(cr);
    cairo_rectangle(cr, -100, -240, 200, 80);
    fill(cr, col::red);
    cairo_rectangle(cr, -100, 100, 200, 60);
    fill(cr, col::red);
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -220);
  cairo_curve_to(cr, 90, -140, 80, 60, 60, 150);
  cairo_line_to(cr, -60, 150);
  cairo_curve_to(cr, -80, 60, -90, -140, 0, -220);
  cairo_close_path(cr);
  // The red bands have covered the inner half of the first outline, so it is drawn again once the
  // clip is lifted.
  stroke(cr, col::ink, kLine);
  circle(cr, 0, -60, 42);
  shapeLine(cr, hex(0x8fd8ff), hex(0x5a6478), 12);
  gloss(cr, -12, -74, 14, 8, 0.8);
  roundedRect(cr, -10, 150, 20, 20, 4);
  fill(cr, hex(0x8890a4));
}

// Works from the water and sand towards the fish. The big fish is placed relative to cx and cy,
// and the small fish and the crab have anchors of their own, so each can be moved by changing two
// numbers.
void motifFish(cairo_t* cr) {
  skyBand(cr, hex(0x39c4f0), hex(0x0c5fb8));
  // Light rays from the surface.
  for (int i = 0; i < 6; ++i) {
    // The rays are 220 apart at the top and 260 at the bottom, so they spread as they go down. The
    // .0 makes the coordinates doubles, since a computed int inside the braces would be a
    // narrowing conversion.
    polygon(cr, {{-300.0 + i * 220, -10},
                 {-240.0 + i * 220, -10},
                 {-100.0 + i * 260, 640},
                 {-200.0 + i * 260, 640}});
    fill(cr, col::white, 0.07);
  }
  // Sand.
  groundBand(cr, 520, hex(0xf6d58a), 14, 200);
  // Seaweed.
  for (double x : {40.0, 100.0, 560.0, -300.0, 820.0}) {
    for (int k = 0; k < 2; ++k) {
      const double bx = x + k * 28;
      // The stem is drawn as a wide dark stroke and a narrower green one, (26 - 16) / 2 = 5 units
      // of rim, so both point lists must match.
      curve(cr, {{bx, 560}, {bx - 20, 480}, {bx + 20, 400}, {bx - 16, 320}, {bx + 10, 260}});
      stroke(cr, ink(col::green), 26);
      curve(cr, {{bx, 560}, {bx - 20, 480}, {bx + 20, 400}, {bx - 16, 320}, {bx + 10, 260}});
      stroke(cr, k ? hex(0x2fbf5a) : hex(0x7ad63a), 16);
    }
  }
  // Coral on the right, a pink fan.
  for (int i = 0; i < 5; ++i) {
    // The middle arm, i = 2, points straight up to (470, 450), and the others lean by 0.35 radians
    // per step to either side.
    const double a = -M_PI / 2 + (i - 2) * 0.35;
    cairo_move_to(cr, 470, 560);
    cairo_line_to(cr, 470 + std::cos(a) * 110, 560 + std::sin(a) * 110);
    stroke(cr, ink(col::pink), 28);
    cairo_move_to(cr, 470, 560);
    cairo_line_to(cr, 470 + std::cos(a) * 110, 560 + std::sin(a) * 110);
    stroke(cr, col::pink, 18);
  }
  // Bubbles.
  for (const Pt& b :
       {Pt{480, 100}, Pt{500, 60}, Pt{470, 30}, Pt{140, 180}, Pt{160, 140}, Pt{560, 320}}) {
    circle(cr, b.x, b.y, 12);
    fill(cr, col::white, 0.25, true);
    stroke(cr, col::white, 3, 0.9);
  }
  // The big fish: orange with white stripes.
  const Rgb body = hex(0xff8a1a);
  const double cx = 310, cy = 300;
  // The tail's point at x = 160 lies 20 inside the body, whose left end is at 140, so the body
  // painted later hides the joint.
  polygon(cr, {{cx - 150, cy}, {cx - 250, cy - 90}, {cx - 250, cy + 90}});  // tail
  shape(cr, body, kLine);
  polygon(cr, {{cx - 20, cy - 100}, {cx + 40, cy - 170}, {cx + 90, cy - 96}});  // top fin
  shape(cr, body, kLine);
  ellipse(cr, cx, cy, 170, 110);
  shape(cr, body, kLine);
  {
    Saved s(cr);
    // This ellipse is 3 smaller than the body, which keeps the stripes off most of the outline.
    ellipse(cr, cx, cy, 167, 107);
    cairo_clip(cr);
    for (double x : {cx - 70, cx + 50}) {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, x - 18, cy - 120);
      // Both edges bend by the same amount towards the head, so the stripe keeps its width of 36.
      // Its ends at cy - 120 and cy + 120 lie beyond the body's 110 and are trimmed by the clip.
      cairo_curve_to(cr, x + 12, cy - 40, x + 12, cy + 40, x - 18, cy + 120);
      cairo_line_to(cr, x + 18, cy + 120);
      cairo_curve_to(cr, x + 48, cy + 40, x + 48, cy - 40, x + 18, cy - 120);
      cairo_close_path(cr);
      fill(cr, col::white, 1, true);
      stroke(cr, col::ink, 4);
    }
  }
  ellipse(cr, cx, cy, 170, 110);
  stroke(cr, ink(body), kLine);
  ellipse(cr, cx + 10, cy + 60, 40, 18);  // side fin
  shape(cr, hex(0xffb04a), kLine * 0.8);
  cartoonEye(cr, cx + 105, cy - 26, 26, 0.4, 0);
  smile(cr, cx + 125, cy + 36, 40, 5);
  cheek(cr, cx + 90, cy + 30, 14);
  // A small blue fish, a starfish and a red crab.
  {
    const double fx = 120, fy = 420;
    polygon(cr, {{fx - 40, fy}, {fx - 70, fy - 24}, {fx - 70, fy + 24}});
    shape(cr, hex(0x3f7ff0), kLine * 0.8);
    ellipse(cr, fx, fy, 48, 30);
    shape(cr, hex(0x3f7ff0), kLine * 0.8);
    circle(cr, fx + 22, fy - 6, 6);
    fill(cr, col::ink);
  }
  star(cr, 300, 560, 44, 20, 5, 8, 0.5);
  shape(cr, col::yellow, kLine * 0.8);
  {
    const double kx = 560, ky = 500;
    // The sign mirrors claw and legs about kx. They come before the shell, which then hides the
    // inner ends of the legs.
    for (int side : {-1, 1}) {
      circle(cr, kx + side * 44, ky - 26, 16);
      shapeFlat(cr, col::red, kLine * 0.7);
      for (int l = 0; l < 3; ++l) {
        cairo_move_to(cr, kx + side * 20, ky + 6 + l * 6);
        cairo_line_to(cr, kx + side * 52, ky + 18 + l * 10);
        stroke(cr, ink(col::red), 5);
      }
    }
    ellipse(cr, kx, ky, 40, 26);
    shape(cr, col::red, kLine * 0.8);
    circle(cr, kx - 12, ky - 8, 5);
    circle(cr, kx + 12, ky - 8, 5);
    fill(cr, col::ink);
  }
}

}  // namespace artgen
