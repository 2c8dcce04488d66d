// The house style of Tilly's art: bright flat colours, soft dark outlines of the same hue,
// gentle top-to-bottom shading and a little gloss. Every picture is drawn in content units;
// the renderer scales the context for the @2x twin.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

namespace artgen {

struct Rgb {
  double r = 0, g = 0, b = 0;
};
struct Pt {
  double x = 0, y = 0;
};

Rgb hex(std::uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);
Rgb ink(Rgb fill);  // the outline colour for a fill: a deep, soft shade of the same hue

// A few colours shared by many pictures, so the whole game feels like one set.
namespace col {
extern const Rgb white, cream, ink, red, orange, yellow, lime, green, teal, sky, blue, navy, purple,
    pink, brown, tan, grey, skin;
}

void setColour(cairo_t* cr, Rgb c, double alpha = 1);

// Paths (they start a new sub-path and leave it for the caller to fill or stroke).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turnDegrees = 0, double roundness = 0.0);
void heart(cairo_t* cr, double cx, double cy, double size);
// A smooth closed curve through the points (Catmull-Rom turned into Bezier segments).
void blob(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0);
// A smooth open curve through the points.
void curve(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0);
void polygon(cairo_t* cr, const std::vector<Pt>& pts);
// A cloud: overlapping circles on a flat base, as one outline.
void cloudPath(cairo_t* cr, double x, double y, double w, double h);

// Painting the current path.
// Fills with a soft vertical gradient (lighter at the top) and strokes with ink(fill).
void shape(cairo_t* cr, Rgb fill, double line);
void shapeFlat(cairo_t* cr, Rgb fill, double line);
void shapeLine(cairo_t* cr, Rgb fill, Rgb line, double width);
void fillGradient(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, bool preserve = false);
void fill(cairo_t* cr, Rgb c, double alpha = 1, bool preserve = false);
void stroke(cairo_t* cr, Rgb c, double width, double alpha = 1, bool preserve = false);

// A white shine on the upper left of a round thing.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);
// A soft shadow ellipse on the ground.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.18);

// A round, bulging button face: a coloured disc with rim, shading and gloss.
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb face);
// A rounded square tile like a little app icon.
void tileButton(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb face);

// Scoped save/restore.
struct Saved {
  explicit Saved(cairo_t* c) : cr(c) { cairo_save(cr); }
  ~Saved() { cairo_restore(cr); }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;
  cairo_t* cr;
};

// Text for the few names the game shows (logo, promotion): thick outline, rounded joins.
// Letters bounce a little and may each take their own colour.
void titleText(cairo_t* cr, const char* text, double cx, double baseline, double size,
               const std::vector<Rgb>& letterColours, double outline, double bounce = 0);

}  // namespace artgen
