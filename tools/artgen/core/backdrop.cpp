/*
 * Draws a backdrop and the pictures that extend it past its edges from one scene function. The
 * run-on table says which pictures belong to a backdrop and on which side, and each one replays
 * the scene with the origin shifted. worldOf gives the whole stretch those pictures cover, for
 * scenes that must fill it.
 */
#include "core/backdrop.hpp"

#include <stdexcept>

#include "game/shared/asset_manifest.hpp"
#include "game/shared/run_ons.hpp"

namespace artgen {
namespace {

const tilly::AssetSpec& spec(const std::string& name) {
  for (const auto& s : tilly::assetManifest())
    if (s.name == name) return s;
  throw std::runtime_error("backdrop not in the asset manifest: " + name);
}

}  // namespace

// Starts from the backdrop's own box and moves one edge out per run-on. A backdrop 700 high with a
// bottom run-on 100 high gets y1 = 800. Two run-ons on one side don't add up: the later one sets
// the edge.
Area worldOf(const std::string& backdrop) {
  const auto& b = spec(backdrop);
  Area a{0, 0, double(b.width), double(b.height)};
  for (const auto& r : tilly::runOnPictures()) {
    if (r.backdrop != backdrop) continue;
    switch (r.side) {
      case tilly::RunOnSide::Top:
        a.y0 = -r.height;
        break;
      case tilly::RunOnSide::Bottom:
        a.y1 = b.height + r.height;
        break;
      case tilly::RunOnSide::Left:
        a.x0 = -r.width;
        break;
      case tilly::RunOnSide::Right:
        a.x1 = b.width + r.width;
        break;
    }
  }
  return a;
}

// The scene is copied into each run-on and runs once per picture, so it must draw the same thing
// each time, or the joins will show.
void addBackdrop(Pictures& out, const std::string& name, std::function<void(cairo_t*)> scene) {
  out.push_back({name, scene});
  const auto& b = spec(name);
  for (const auto& r : tilly::runOnPictures()) {
    if (r.backdrop != name) continue;
    // Where the backdrop's own origin lies in the run-on's picture.
    double dx = 0, dy = 0;
    // A top run-on sits above the backdrop, so the origin lies its full height down. For a bottom
    // one the scene moves up by the backdrop's height, bringing the backdrop's lower edge to row
    // 0.
    switch (r.side) {
      case tilly::RunOnSide::Top:
        dy = r.height;
        break;
      case tilly::RunOnSide::Bottom:
        dy = -b.height;
        break;
      case tilly::RunOnSide::Left:
        dx = r.width;
        break;
      case tilly::RunOnSide::Right:
        dx = -b.width;
        break;
    }
    out.push_back({r.name, [scene, dx, dy](cairo_t* cr) {
                     cairo_translate(cr, dx, dy);
                     scene(cr);
                   }});
  }
}

// `count` is the number of points tried over all of `world`. Those inside `keep` are dropped, not
// drawn again, so `at` runs at most that often.
void scatterOutside(Rng& rng, const Area& world, const Area& keep, int count,
                    const std::function<void(double x, double y)>& at) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(world.x0, world.x1), y = rng.range(world.y0, world.y1);
    if (!keep.contains(x, y)) at(x, y);
  }
}

// Needs at least two stops, in ascending order and with different first and last heights. Heights
// become offsets from 0 to 1: stops at -100, 300 and 700 give 0, 0.5 and 1. Beyond the end stops
// cairo carries on the end colours.
void fillStops(cairo_t* cr, const Area& area, const std::vector<std::pair<double, Rgb>>& stops) {
  const double y0 = stops.front().first, y1 = stops.back().first;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  for (const auto& [y, c] : stops)
    cairo_pattern_add_color_stop_rgb(p, (y - y0) / (y1 - y0), c.r, c.g, c.b);
  cairo_rectangle(cr, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace artgen
