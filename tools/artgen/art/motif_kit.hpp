// Scenery for the ten puzzle motifs. A motif is drawn in a square of 624 by 624 units; its
// sky and ground reach far to both sides so the wide carousel card can show the same
// scene around the square.
#pragma once
#include "core/draw.hpp"

namespace artgen {

constexpr double kMotif = 624;   // side of the motif square
constexpr double kWideL = -900;  // how far the scenery reaches to the left
constexpr double kWideR = 1524;  // ... and to the right
constexpr double kLine = 6;      // the outline width of motif shapes

void drawMotif(cairo_t* cr, int n);  // n = 1..10

// Scenery pieces.
void skyBand(cairo_t* cr, Rgb top, Rgb bottom, double y0 = 0, double y1 = kMotif);
void groundBand(cairo_t* cr, double y, Rgb colour, double wave = 10, double period = 260);
void sun(cairo_t* cr, double x, double y, double r, bool face = true);
void fluffyCloud(cairo_t* cr, double x, double y, double w, double h, double alpha = 1);
void flower(cairo_t* cr, double x, double y, double r, Rgb petals, Rgb middle = col::yellow);
void roundTree(cairo_t* cr, double x, double groundY, double h, Rgb leaves);
void grassTufts(cairo_t* cr, double y0, double y1, Rgb colour, unsigned seed);
void cartoonEye(cairo_t* cr, double x, double y, double r, double lookX = 0, double lookY = 0);
void smile(cairo_t* cr, double x, double y, double w, double line);
void cheek(cairo_t* cr, double x, double y, double r);
void wheel(cairo_t* cr, double x, double y, double r);

// The motifs themselves.
void motifCat(cairo_t* cr);
void motifFireTruck(cairo_t* cr);
void motifHouse(cairo_t* cr);
void motifSailboat(cairo_t* cr);
void motifCow(cairo_t* cr);
void motifTrain(cairo_t* cr);
void motifFish(cairo_t* cr);
void motifRocket(cairo_t* cr);
void motifDog(cairo_t* cr);
void motifLion(cairo_t* cr);

}  // namespace artgen
