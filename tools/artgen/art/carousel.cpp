// The carousel cards, their mask, and the motif pictures the puzzles cut into pieces.
#include <cmath>
#include <string>

#include "art/art.hpp"
#include "art/motif_kit.hpp"

namespace artgen {
namespace {

constexpr double kCardW = 512, kCardH = 256, kCardR = 34;

void cardShape(cairo_t* cr) { roundedRect(cr, 3, 3, kCardW - 6, kCardH - 6, kCardR); }

// A card shows its motif square in the middle at the card's height, with the motif's
// scenery carrying on to both sides, inside a white rounded frame.
void motifCard(cairo_t* cr, int n) {
  {
    setColor(cr, col::white);
    Saved s(cr);
    cardShape(cr);
    cairo_clip(cr);
    // An opaque base, so no seam between two shapes of the scene lets the menu through.
    cairo_paint(cr);
    const double k = (kCardH - 12) / kMotif;
    cairo_translate(cr, kCardW / 2 - kMotif * k / 2, 6);
    cairo_scale(cr, k, k);
    drawMotif(cr, n);
  }
  cardShape(cr);
  stroke(cr, col::white, 10);
  roundedRect(cr, 8, 8, kCardW - 16, kCardH - 16, kCardR - 5);
  stroke(cr, col::ink, 2.5, 0.35);
  cardShape(cr);
  stroke(cr, col::ink, 3, 0.6);
}

// The last card: "once more from the start", a big round arrow over a rainbow.
void againCard(cairo_t* cr) {
  {
    Saved s(cr);
    cardShape(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kCardW, kCardH);
    fillGradient(cr, hex(0x7fd3ff), hex(0xd8f3ff), 0, kCardH);
    const Rgb bands[] = {col::red, col::orange, col::yellow, col::green, col::blue, col::purple};
    for (int i = 0; i < 6; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, kCardW / 2, kCardH + 40, 250 - i * 22, M_PI, 2 * M_PI);
      stroke(cr, bands[i], 22, 0.55);
    }
    fluffyCloud(cr, 30, 150, 130, 60);
    fluffyCloud(cr, 350, 160, 140, 60);
    // Page dots under the arrow, the first one lit: back to the first picture.
    for (int i = 0; i < 5; ++i) {
      circle(cr, kCardW / 2 - 60 + i * 30, 222, 9);
      shapeLine(cr, i == 0 ? col::yellow : col::white, col::ink, 3);
    }
  }
  // "Once more": a round arrow going all the way round, its head tangent to the circle.
  const double cx = kCardW / 2, cy = 108, r = 60;
  const double start = -0.25, end = start + 1.62 * M_PI;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, start, end);
    stroke(cr, pass == 0 ? ink(col::orange) : col::orange, pass == 0 ? 38 : 27);
  }
  const Pt p{cx + std::cos(end) * r, cy + std::sin(end) * r};
  const Pt t{-std::sin(end), std::cos(end)};  // the way the arrow travels
  const Pt n{std::cos(end), std::sin(end)};
  polygon(cr, {{p.x + t.x * 34, p.y + t.y * 34},
               {p.x + n.x * 34 - t.x * 6, p.y + n.y * 34 - t.y * 6},
               {p.x - n.x * 34 - t.x * 6, p.y - n.y * 34 - t.y * 6}});
  shape(cr, col::orange, 5.5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r + 4, M_PI * 0.25, M_PI * 0.75);
  stroke(cr, col::white, 6, 0.45);
  cardShape(cr);
  stroke(cr, col::white, 10);
  cardShape(cr);
  stroke(cr, col::ink, 3, 0.6);
}

}  // namespace

void addCarouselPictures(Pictures& out) {
  for (int n = 1; n <= 10; ++n) {
    const std::string num = std::to_string(n);
    out.push_back({"levelbutton" + num + ".png", [n](cairo_t* cr) { motifCard(cr, n); }});
    out.push_back({"motive_" + num + ".jpg", [n](cairo_t* cr) {
                     Saved s(cr);
                     cairo_rectangle(cr, 0, 0, kMotif, kMotif);
                     cairo_clip(cr);
                     drawMotif(cr, n);
                   }});
    out.push_back({"motive_" + num + "_goal.jpg", [n](cairo_t* cr) {
                     Saved s(cr);
                     cairo_rectangle(cr, 0, 0, kMotif / 2, kMotif / 2);
                     cairo_clip(cr);
                     cairo_scale(cr, 0.5, 0.5);
                     drawMotif(cr, n);
                   }});
  }
  out.push_back({"levelbutton11.png", againCard});
  // The mask covers exactly what the cards cover, their white frame included.
  out.push_back({"levelbutton_mask.png", [](cairo_t* cr) {
                   cardShape(cr);
                   fill(cr, col::white, 1, true);
                   stroke(cr, col::white, 10);
                 }});
}

}  // namespace artgen
