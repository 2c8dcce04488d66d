// The puzzle table: its background with the board tray, the backdrop behind each piece,
// the exit slider, the dimming overlay, the picture-hint button and the reward stars.
#include <cmath>
#include <string>

#include "art/art.hpp"
#include "core/draw.hpp"
#include "core/backdrop.hpp"
#include "core/rng.hpp"

namespace artgen {
namespace {

void tableStar(cairo_t* cr, Rng& rng, double x, double y) {
  star(cr, x, y, rng.range(5, 9), 2.6, 5, rng.range(0, 40), 0.4);
  fill(cr, col::white, 0.35);
}

// The table is a starry wall around the one board; tall and wide screens show more of the
// wall (its run-ons), never another board.
void tableBackground(cairo_t* cr) {
  const double W = 570, H = 360;
  const Area world = worldOf("bg1@2x.jpg"), core{0, 0, W, H};
  fillStops(cr, world,
            {{-300, hex(0xc6eeff)}, {0, hex(0x9fe0ff)}, {H, hex(0x5cb8f0)}, {660, hex(0x3f9ee0)}});
  // Soft polka dots and a few stars in the margins where the loose pieces lie.
  Rng rng(5);
  for (int i = 0; i < 60; ++i) {
    const double x = rng.range(0, W), y = rng.range(0, H);
    circle(cr, x, y, rng.range(6, 16));
    fill(cr, col::white, 0.14);
  }
  for (int i = 0; i < 14; ++i) {
    const double x = i % 2 ? rng.range(10, 120) : rng.range(450, 560);
    tableStar(cr, rng, x, rng.range(15, 345));
  }
  Rng more(6);
  scatterOutside(more, world, core, 220, [&](double x, double y) {
    circle(cr, x, y, more.range(6, 16));
    fill(cr, col::white, 0.14);
  });
  scatterOutside(more, world, core, 110, [&](double x, double y) { tableStar(cr, more, x, y); });
  // The board tray: 312 by 312 in the middle, sunk a little into the table.
  const double bx = (W - 312) / 2, by = (H - 312) / 2;
  roundedRect(cr, bx - 10, by - 10, 332, 332, 18);
  fill(cr, hex(0x1d5f9e), 0.25);
  roundedRect(cr, bx - 8, by - 8, 328, 328, 16);
  fillGradient(cr, hex(0xfff8e8), hex(0xffedc8), by, by + 312, true);
  stroke(cr, hex(0x3a6fa8), 3);
  roundedRect(cr, bx - 2, by - 2, 316, 316, 6);
  fill(cr, hex(0xe9dcc0));
  cairo_rectangle(cr, bx, by, 312, 312);
  fillGradient(cr, hex(0xfffcf2), hex(0xf6ecd8), by, by + 312);
}

void pieceBackdrop(cairo_t* cr) {
  roundedRect(cr, 1, 1, 157, 157, 6);
  fill(cr, col::white, 1, true);
  stroke(cr, hex(0x3a6fa8), 2, 0.8);
  roundedRect(cr, 3, 3, 153, 153, 4);
  stroke(cr, hex(0xcfe3f5), 1.2);
}

void sliderTrack(cairo_t* cr) {
  roundedRect(cr, 2, 3, 252, 27, 13.5);
  fill(cr, hex(0x1a3c6e), 0.45, true);
  stroke(cr, col::white, 2, 0.9);
  // Arrows pointing left to where the knob must go, and home at the end.
  for (int i = 0; i < 5; ++i) {
    const double x = 70 + i * 34;
    polygon(cr, {{x, 16.5}, {x + 10, 9}, {x + 10, 24}});
    fill(cr, col::white, 0.35 + 0.1 * (4 - i));
  }
  const double hx = 22, hy = 17;
  polygon(cr, {{hx - 11, hy - 1}, {hx, hy - 11}, {hx + 11, hy - 1}});
  shapeLine(cr, col::red, col::white, 1.8);
  cairo_rectangle(cr, hx - 7, hy - 2, 14, 10);
  shapeLine(cr, col::yellow, col::white, 1.8);
}

void sliderKnob(cairo_t* cr) {
  roundedRect(cr, 2, 2, 60, 28, 14);
  fillGradient(cr, hex(0xffe070), hex(0xffa21a), 2, 30, true);
  stroke(cr, ink(col::orange), 2.2);
  gloss(cr, 20, 9, 14, 4, 0.6);
  polygon(cr, {{16, 16}, {28, 8}, {28, 24}});
  shapeLine(cr, col::white, ink(col::orange), 1.6);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 36 + i * 6, 10);
    cairo_line_to(cr, 36 + i * 6, 22);
    stroke(cr, darker(col::orange, 0.35), 2);
  }
}

void hintButton(cairo_t* cr) {
  roundButton(cr, 32, 32, 30, hex(0x9b5ef0));
  // A little framed picture: the whole motif at a glance.
  roundedRect(cr, 16, 18, 32, 27, 4);
  shapeLine(cr, hex(0x8fdcff), col::white, 3);
  Saved s(cr);
  roundedRect(cr, 17.5, 19.5, 29, 24, 3);
  cairo_clip(cr);
  polygon(cr, {{14, 46}, {26, 30}, {34, 39}, {40, 33}, {52, 46}});
  fill(cr, col::green);
  circle(cr, 40, 26, 4);
  fill(cr, col::yellow);
}

void rewardStar(cairo_t* cr, Rgb c) {
  star(cr, 16, 17, 14.5, 6.8, 5, 0, 0.5);
  fillGradient(cr, lighter(c, 0.45), c, 2, 30, true);
  stroke(cr, ink(c), 1.6);
  gloss(cr, 12, 12, 4, 2.4, 0.8);
}

}  // namespace

void addPuzzlePictures(Pictures& out) {
  addBackdrop(out, "bg1@2x.jpg", tableBackground);
  out.push_back({"piecebg.png", pieceBackdrop});
  out.push_back({"sliderbg.png", sliderTrack});
  out.push_back({"slider.png", sliderKnob});
  out.push_back({"overlay.png", [](cairo_t* cr) {
                   cairo_set_source_rgba(cr, 0.08, 0.1, 0.25, 0.55);
                   cairo_paint(cr);
                 }});
  out.push_back({"difficultybutton.png", hintButton});
  const Rgb stars[7] = {hex(0xffd11b), hex(0xff8c19), hex(0xf2403a), hex(0xff5aa8),
                        hex(0x9b4ee0), hex(0x2a8cf0), hex(0x3cc43c)};
  for (int i = 0; i < 7; ++i) {
    const Rgb c = stars[i];
    out.push_back(
        {"star" + std::to_string(i + 1) + ".png", [c](cairo_t* cr) { rewardStar(cr, c); }});
  }
}

}  // namespace artgen
