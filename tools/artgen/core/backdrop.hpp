// A backdrop and its run-on pictures (game/shared/run_ons.hpp), drawn from one scene: the
// scene is drawn in the backdrop's own units over the whole stretch a screen may show
// (`world`), and each picture is cut from it, so they join without a seam.
#pragma once
#include <functional>
#include <string>

#include "core/draw.hpp"
#include "core/picture.hpp"
#include "core/rng.hpp"

namespace artgen {

struct Area {
  double x0, y0, x1, y1;
  bool contains(double x, double y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The stretch around a backdrop of `w` x `h` units that its run-ons reach.
Area worldOf(const std::string& backdrop);

// The backdrop itself and each of its run-ons, all drawn by `scene`.
void addBackdrop(Pictures& out, const std::string& name, std::function<void(cairo_t*)> scene);

// Calls `at` for `count` random points of `world` that lie outside `keep` (the part the
// backdrop drew before it ran on), so that the run-ons carry on a scatter of stars, dots
// or flowers at about the density of the backdrop's own.
void scatterOutside(Rng& rng, const Area& world, const Area& keep, int count,
                    const std::function<void(double x, double y)>& at);

// A vertical gradient through colour stops at picture heights, filling `area`.
void fillStops(cairo_t* cr, const Area& area, const std::vector<std::pair<double, Rgb>>& stops);

}  // namespace artgen
