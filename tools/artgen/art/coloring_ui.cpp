// The drawing board's controls: the colour bar with its fourteen paint pots, the glass
// over each pot, the tool buttons and the corner buttons.
#include <cmath>

#include "art/art.hpp"
#include "core/draw.hpp"

namespace artgen {
namespace {

// The painting colours, in the order of the colour targets along the bar.
const Rgb kPalette[14] = {
    {255 / 255.0, 209 / 255.0, 27 / 255.0},  {255 / 255.0, 140 / 255.0, 25 / 255.0},
    {245 / 255.0, 71 / 255.0, 5 / 255.0},    {242 / 255.0, 7 / 255.0, 0 / 255.0},
    {140 / 255.0, 233 / 255.0, 4 / 255.0},   {6 / 255.0, 229 / 255.0, 22 / 255.0},
    {246 / 255.0, 158 / 255.0, 134 / 255.0}, {0 / 255.0, 190 / 255.0, 246 / 255.0},
    {0 / 255.0, 155 / 255.0, 247 / 255.0},   {0 / 255.0, 108 / 255.0, 235 / 255.0},
    {190 / 255.0, 0 / 255.0, 230 / 255.0},   {246 / 255.0, 0 / 255.0, 163 / 255.0},
    {195 / 255.0, 119 / 255.0, 73 / 255.0},  {0, 0, 0}};

// Colour target i sits over the pot at x = 64 + 34 (i - 1), y = 78 in the bar.
constexpr double kPotX0 = 64, kPotStep = 34, kPotY = 78, kPotR = 13;

void paintPot(cairo_t* cr, double x, double y, Rgb c) {
  // The colour itself, flat, so the child sees exactly the colour the brush will lay;
  // a darker rim and a small shine make it a pot of paint.
  circle(cr, x, y + 1.5, kPotR + 1.5);
  fill(cr, col::ink, 0.25);
  circle(cr, x, y, kPotR);
  fill(cr, c);
  circle(cr, x, y, kPotR - 1.2);
  stroke(cr, darker(c, 0.25), 2.4);
  ellipse(cr, x - 5.5, y - 6, 3.2, 2.2);
  fill(cr, col::white, 0.7);
}

// The pull tab, 120 x 34, its left end at x.
void pullTab(cairo_t* cr, double x) {
  roundedRect(cr, x, 1, 120, 34, 14);
  fillGradient(cr, hex(0xfffaf0), hex(0xf2e6cc), 0, 34, true);
  stroke(cr, hex(0x8a6a4a), 2);
  for (int i = 0; i < 3; ++i) {
    roundedRect(cr, x + 38, 7 + i * 4.5, 44, 2.4, 1.2);
    fill(cr, hex(0xbfa888));
  }
}

// The panel, running straight to the picture's ends with only its top edge outlined:
// the book runs the bar on to the screen's sides, mirrored, and rounded or outlined ends
// would show there as notches and dark lines.
void barPanel(cairo_t* cr) {
  const double W = 570;
  cairo_rectangle(cr, 0, 12, W, 86);
  fillGradient(cr, hex(0xfffaf0), hex(0xf2e6cc), 12, 98);
  cairo_move_to(cr, 0, 12);
  cairo_line_to(cr, W, 12);
  stroke(cr, hex(0x8a6a4a), 2.4);
}

void colourBar(cairo_t* cr) {
  pullTab(cr, 225);
  barPanel(cr);
  // Tiny and big dot at the ends of the size slider: thin line on the left, thick on the right.
  circle(cr, 172, 34, 2.5);
  fill(cr, hex(0x8a6a4a));
  circle(cr, 400, 34, 8);
  fill(cr, hex(0x8a6a4a));
  // The paint tray with its pots.
  roundedRect(cr, 40, 58, 518, 38, 16);
  fillGradient(cr, hex(0xd9a36a), hex(0xb97f48), 58, 96, true);
  stroke(cr, hex(0x7a4e2a), 2);
  for (int i = 0; i < 14; ++i) paintPot(cr, kPotX0 + kPotStep * i, kPotY, kPalette[i]);
  // The fifteenth place holds no colour: an empty hollow.
  circle(cr, kPotX0 + kPotStep * 14, kPotY, kPotR - 2);
  fill(cr, hex(0x9a6a3c), 0.6);
}

// A phone's bar: the panel alone. Its tab, its tray and its pots are pictures of their
// own there, placed by the screen's edges.
void phoneBar(cairo_t* cr) { barPanel(cr); }

// The tab on its own, its lower edge tucked under the panel's top line.
void phoneTab(cairo_t* cr) { pullTab(cr, 0); }

// The wooden tray of a phone's two rows of seven pots.
void paintTray(cairo_t* cr) {
  roundedRect(cr, 1, 1, 314, 86, 16);
  fillGradient(cr, hex(0xd9a36a), hex(0xb97f48), 1, 87, true);
  stroke(cr, hex(0x7a4e2a), 2);
}

// One pot of paint in white, tinted with its colour by the game: flat in the middle, a
// darker rim, a soft shadow below.
void paintPotWhite(cairo_t* cr) {
  const double c = 15, r = 13.5;
  circle(cr, c, c + 1.2, r + 1.2);
  fill(cr, col::ink, 0.3);
  circle(cr, c, c, r);
  fill(cr, col::white);
  circle(cr, c, c, r - 1.2);
  stroke(cr, hex(0xbfbfbf), 2.4);
}

// Lies over a paint pot: a glass rim with a shine, the colour showing through.
void colourTarget(cairo_t* cr) {
  const double cx = 17, cy = 21.5;
  circle(cr, cx, cy, kPotR + 1.5);
  stroke(cr, col::white, 3.2, 0.95);
  circle(cr, cx, cy, kPotR + 3.3);
  stroke(cr, hex(0x5a3a20), 1.2, 0.7);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, kPotR - 4.5, M_PI * 1.05, M_PI * 1.55);
  stroke(cr, col::white, 3, 0.85);
  circle(cr, cx + 5, cy + 5.5, 1.6);
  fill(cr, col::white, 0.7);
}

void toolBackdrop(cairo_t* cr) {
  circle(cr, 28, 29.5, 25);
  fill(cr, col::ink, 0.2);
  circle(cr, 28, 28, 25);
  fillGradient(cr, col::white, hex(0xeaf3ff), 3, 53, true);
  stroke(cr, hex(0x7a8fb8), 2);
}

void pencilButton(cairo_t* cr) {
  toolBackdrop(cr);
  Saved s(cr);
  cairo_translate(cr, 28, 28);
  cairo_rotate(cr, M_PI / 4);
  roundedRect(cr, -6.5, -22, 13, 30, 2.5);
  shapeLine(cr, col::yellow, col::ink, 2);
  cairo_move_to(cr, -2, -22);
  cairo_line_to(cr, -2, 8);
  stroke(cr, darker(col::yellow, 0.2), 1.5);
  roundedRect(cr, -6.5, -26, 13, 6, 2.5);
  shapeLine(cr, col::pink, col::ink, 2);
  polygon(cr, {{-6.5, 8}, {6.5, 8}, {0, 21}});
  shapeLine(cr, col::tan, col::ink, 2);
  polygon(cr, {{-2.5, 16}, {2.5, 16}, {0, 21}});
  fill(cr, col::ink);
}

void brushButton(cairo_t* cr) {
  toolBackdrop(cr);
  Saved s(cr);
  cairo_translate(cr, 28, 28);
  cairo_rotate(cr, M_PI / 4);
  roundedRect(cr, -4, -24, 8, 26, 4);
  shapeLine(cr, col::red, col::ink, 2);
  cairo_rectangle(cr, -5.5, 1, 11, 7);
  shapeLine(cr, col::grey, col::ink, 2);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -5.5, 8);
  cairo_curve_to(cr, -8, 14, -3, 20, 0, 23);
  cairo_curve_to(cr, 3, 20, 8, 14, 5.5, 8);
  cairo_close_path(cr);
  shapeLine(cr, hex(0x2a8cf0), col::ink, 2);
  // A dab of paint beside it.
  cairo_restore(cr);
  cairo_save(cr);
  blob(cr, {{8, 44}, {16, 38}, {22, 44}, {18, 50}, {10, 50}});
  fill(cr, hex(0x2a8cf0), 0.9);
}

void eraserButton(cairo_t* cr) {
  toolBackdrop(cr);
  Saved s(cr);
  cairo_translate(cr, 28, 28);
  cairo_rotate(cr, -M_PI / 5);
  roundedRect(cr, -17, -9, 34, 18, 4);
  shapeLine(cr, col::pink, col::ink, 2);
  roundedRect(cr, 5, -9, 12, 18, 3);
  shapeLine(cr, hex(0x5ab0ff), col::ink, 2);
  cairo_restore(cr);
  cairo_save(cr);
  for (int i = 0; i < 3; ++i) {  // crumbs
    circle(cr, 14 + i * 6, 44 - (i % 2) * 3, 1.6);
    fill(cr, col::pink);
  }
}

void bucketButton(cairo_t* cr) {
  toolBackdrop(cr);
  {
    Saved s(cr);
    cairo_translate(cr, 26, 27);
    cairo_rotate(cr, -M_PI / 6);
    // A pail, tipped to pour, with its handle over the top.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -9, 11, M_PI, 2 * M_PI);
    stroke(cr, col::ink, 2);
    polygon(cr, {{-13, -9}, {13, -9}, {10, 14}, {-10, 14}});
    shapeLine(cr, col::sky, col::ink, 2);
    ellipse(cr, 0, -9, 13, 4);
    shapeLine(cr, hex(0x2a8cf0), col::ink, 2);
    cairo_move_to(cr, -8, 3);
    cairo_line_to(cr, 8, 3);
    stroke(cr, col::white, 2, 0.6);
  }
  // The paint running out of it.
  blob(cr, {{36, 24}, {43, 30}, {46, 40}, {41, 46}, {36, 40}});
  fill(cr, hex(0x2a8cf0), 0.95);
  circle(cr, 46, 48, 2.4);
  fill(cr, hex(0x2a8cf0), 0.95);
}

void undoButton(cairo_t* cr) {
  roundButton(cr, 28, 28, 26, hex(0xffb219));
  // A curved arrow turning back to the left.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 29, 31, 11, -M_PI * 0.95, M_PI * 0.55);
  stroke(cr, col::white, 5);
  polygon(cr, {{9, 30}, {24, 30}, {15, 19}});
  fill(cr, col::white);
}

void homeButton(cairo_t* cr) {
  roundButton(cr, 28, 28, 26, hex(0xff8c19));
  polygon(cr, {{14, 29}, {28, 16}, {42, 29}});
  shapeLine(cr, col::white, col::white, 3);
  roundedRect(cr, 18, 27, 20, 15, 2);
  fill(cr, col::white);
  roundedRect(cr, 25, 33, 6, 9, 1.5);
  fill(cr, hex(0xff8c19));
}

void clearButton(cairo_t* cr) {
  roundButton(cr, 28, 28, 26, hex(0xf2403a));
  // A bin with its lid.
  polygon(cr, {{19, 22}, {37, 22}, {35, 42}, {21, 42}});
  fill(cr, col::white);
  roundedRect(cr, 16, 17, 24, 4.5, 2);
  fill(cr, col::white);
  roundedRect(cr, 24, 13.5, 8, 4, 1.5);
  fill(cr, col::white);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 24 + i * 4, 26);
    cairo_line_to(cr, 24 + i * 4, 38);
  }
  stroke(cr, hex(0xf2403a), 1.8);
}

void saveButton(cairo_t* cr) {
  roundButton(cr, 28, 28, 26, hex(0x3cc43c));
  // A camera: the picture goes into the photo album.
  roundedRect(cr, 14, 20, 28, 20, 4);
  fill(cr, col::white);
  roundedRect(cr, 22, 16, 12, 6, 2);
  fill(cr, col::white);
  circle(cr, 28, 30, 7);
  fill(cr, hex(0x3cc43c));
  circle(cr, 28, 30, 4);
  fill(cr, col::white);
  circle(cr, 37.5, 24, 1.6);
  fill(cr, hex(0x3cc43c));
}

void sizeDish(cairo_t* cr) {
  circle(cr, 28, 29, 26.5);
  fill(cr, col::ink, 0.2);
  circle(cr, 28, 28, 26.5);
  fillGradient(cr, col::white, hex(0xf3f6fb), 1.5, 54.5, true);
  stroke(cr, hex(0x9ab0d0), 1.6);
}

}  // namespace

void addColouringDrawingPictures(Pictures& out) {
  out.push_back({"coloringbook/images/bottomBar.png", colourBar});
  out.push_back({"coloringbook/images/colorpickoverlay.png", colourTarget});
  out.push_back({"coloringbook/images/bottomBarPhone.png", phoneBar});
  out.push_back({"coloringbook/images/barTab.png", phoneTab});
  out.push_back({"coloringbook/images/paintTray.png", paintTray});
  out.push_back({"coloringbook/images/paintPot.png", paintPotWhite});
  out.push_back({"coloringbook/images/pencilBtn.png", pencilButton});
  out.push_back({"coloringbook/images/brushBtn.png", brushButton});
  out.push_back({"coloringbook/images/eraserBtn.png", eraserButton});
  out.push_back({"coloringbook/images/bucketBtn.png", bucketButton});
  out.push_back({"coloringbook/images/undoBtn.png", undoButton});
  out.push_back({"coloringbook/images/exitBtn.png", homeButton});
  out.push_back({"coloringbook/images/clearBtn.png", clearButton});
  out.push_back({"coloringbook/images/saveBtn.png", saveButton});
  out.push_back({"coloringbook/images/brushsizeBG.png", sizeDish});
}

}  // namespace artgen
