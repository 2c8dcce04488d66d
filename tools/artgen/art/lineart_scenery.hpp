// Scenery for the colouring pages: the things that keep a motif company on its page (a
// sun, clouds, a tree, flowers, stars...), drawn in page units as line art.
#pragma once
#include <vector>

#include "art/lineart.hpp"

namespace artgen {

void sunAt(cairo_t* cr, const Pen& p, double x, double y, double r);  // rays reach 1.7 r
void cloudAt(cairo_t* cr, const Pen& p, double x, double y, double w, double h);
void moonAt(cairo_t* cr, const Pen& p, double x, double y, double r);  // a crescent
void starAt(cairo_t* cr, const Pen& p, double x, double y, double r, double turnDegrees = 0);
void heartAt(cairo_t* cr, const Pen& p, double x, double y, double size);
struct Circle {
  double x, y, r;
};
// A bushy shape: the outline around overlapping circles (a tree's crown, a bush).
void bushAt(cairo_t* cr, const Pen& p, const std::vector<Circle>& circles, Rgb colour);
// A round tree standing on groundY, h tall, with a few apples.
void treeAt(cairo_t* cr, const Pen& p, double x, double groundY, double h);
// A daisy on a stem with one leaf; its head r across the petals, stemH above the ground.
void flowerAt(cairo_t* cr, const Pen& p, double x, double groundY, double stemH, double r);
void tulipAt(cairo_t* cr, const Pen& p, double x, double groundY, double h);
// A balloon of radius r at (x, y) on a string that hangs down to (toX, toY).
void balloonAt(cairo_t* cr, const Pen& p, double x, double y, double r, double toX, double toY);
// A line through the points: the edge of a meadow, the sea floor, a road.
void groundLine(cairo_t* cr, const Pen& p, const std::vector<Pt>& pts);
// The ground of a page at height y, level between the size dot and the tools at the
// bar's two ends; a rising one climbs over the tools to the right edge of the free part.
void pageGround(cairo_t* cr, const Pen& p, double y, bool rising);
void wavesLine(cairo_t* cr, const Pen& p, double x0, double x1, double y, double period);

}  // namespace artgen
