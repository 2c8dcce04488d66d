// The carousel cards, their mask, and the motif pictures the puzzles cut into pieces.
#include <cmath>
#include <string>

#include "art/art.hpp"
#include "art/motif_kit.hpp"

namespace artgen {
namespace {

// The picture is 512 by 256 and sits on the middle of the menu; the card inside it is
// smaller, so it fits the 480 wide screen with a margin and ends above the page dots,
// which lie under the cards at the menu's y 270 (picture y 238).
constexpr double kCardW = 512, kCardH = 256;
constexpr double kFaceX = 40, kFaceY = 6, kFaceW = 432, kFaceH = 212, kFaceR = 30;
constexpr double kFrame = 10;  // the white frame, inside the card's edge

void cardShape(cairo_t* cr) { roundedRect(cr, kFaceX, kFaceY, kFaceW, kFaceH, kFaceR); }

// The white frame and the soft edge lines, all inside the card's outline, so the card
// covers exactly what its mask covers.
void cardFrame(cairo_t* cr) {
  Saved s(cr);
  cardShape(cr);
  cairo_clip(cr);
  cardShape(cr);
  stroke(cr, col::white, kFrame * 2);
  roundedRect(cr, kFaceX + kFrame, kFaceY + kFrame, kFaceW - 2 * kFrame, kFaceH - 2 * kFrame,
              kFaceR - kFrame);
  stroke(cr, col::ink, 2.5, 0.35);
  cardShape(cr);
  stroke(cr, col::ink, 6, 0.6);
}

// A card shows its motif square in the middle at the card's height, with the motif's
// scenery carrying on to both sides, inside a white rounded frame.
void motifCard(cairo_t* cr, int n) {
  {
    Saved s(cr);
    cardShape(cr);
    cairo_clip(cr);
    // An opaque base, so no seam between two shapes of the scene lets the menu through.
    setColour(cr, col::white);
    cairo_paint(cr);
    const double k = kFaceH / kMotif;
    cairo_translate(cr, kCardW / 2 - kMotif * k / 2, kFaceY);
    cairo_scale(cr, k, k);
    drawMotif(cr, n);
  }
  cardFrame(cr);
}

// The last card: "once more from the start", a big round arrow over a rainbow. The real
// page dots show below it, so it draws none of its own.
void againCard(cairo_t* cr) {
  const double midX = kCardW / 2, bottom = kFaceY + kFaceH;
  {
    Saved s(cr);
    cardShape(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kCardW, kCardH);
    fillGradient(cr, hex(0x7fd3ff), hex(0xd8f3ff), kFaceY, bottom);
    const Rgb bands[] = {col::red, col::orange, col::yellow, col::green, col::blue, col::purple};
    for (int i = 0; i < 6; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, midX, bottom + 46, 226 - i * 20, M_PI, 2 * M_PI);
      stroke(cr, bands[i], 20, 0.55);
    }
    fluffyCloud(cr, 62, 150, 118, 54);
    fluffyCloud(cr, 332, 156, 122, 54);
  }
  // "Once more": a round arrow going all the way round, its head tangent to the circle.
  const double cx = midX, cy = 114, r = 54;
  const double start = -0.25, end = start + 1.62 * M_PI;
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, start, end);
    stroke(cr, pass == 0 ? ink(col::orange) : col::orange, pass == 0 ? 35 : 25);
  }
  const Pt p{cx + std::cos(end) * r, cy + std::sin(end) * r};
  const Pt t{-std::sin(end), std::cos(end)};  // the way the arrow travels
  const Pt n{std::cos(end), std::sin(end)};
  polygon(cr, {{p.x + t.x * 31, p.y + t.y * 31},
               {p.x + n.x * 31 - t.x * 6, p.y + n.y * 31 - t.y * 6},
               {p.x - n.x * 31 - t.x * 6, p.y - n.y * 31 - t.y * 6}});
  shape(cr, col::orange, 5);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r + 4, M_PI * 0.25, M_PI * 0.75);
  stroke(cr, col::white, 5.5, 0.45);
  cardFrame(cr);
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
  // The mask is exactly the card's outline: the clear margin around it takes no touches.
  out.push_back({"levelbutton_mask.png", [](cairo_t* cr) {
                   cardShape(cr);
                   fill(cr, col::white);
                 }});
}

}  // namespace artgen
