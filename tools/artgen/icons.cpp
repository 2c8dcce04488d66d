#include "icons.hpp"

#include <stdexcept>

#include "core/draw.hpp"
#include "core/raster.hpp"

namespace artgen {

namespace {

// The web page's icon for a home screen that cuts it to its own shape (a circle, a
// squircle): the sky of the app icon runs to every edge, and the icon itself sits in the
// middle 80 %, the part every mask keeps.
Picture maskable(const Picture& icon) {
  return {"maskable", [&icon](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, 512, 512);
            fillGradient(cr, hex(0x6fd0ff), hex(0x2a9cf0), 0, 512);
            Saved s(cr);
            cairo_translate(cr, 512 * 0.1, 512 * 0.1);
            cairo_scale(cr, 0.8, 0.8);
            icon.draw(cr);
          }};
}

}  // namespace

void addAppIconJobs(const Pictures& pictures, const std::string& dir, Jobs& jobs) {
  const Picture* icon = nullptr;
  for (const auto& p : pictures)
    if (p.name == "Icon-512.png") icon = &p;
  if (!icon) throw std::runtime_error("nothing draws Icon-512.png, the app icon");
  for (int size : kAppIconSizes) {
    jobs.push_back([icon, size, dir] {
      const std::string n = std::to_string(size);
      cairo_surface_t* s = renderPicture(*icon, 512, 512, size / 512.0);
      writeImage(s, dir + "/" + n + "x" + n + "/apps/tilly.png");
      cairo_surface_destroy(s);
    });
  }
  for (int size : kMaskableIconSizes) {
    jobs.push_back([icon, size, dir] {
      const Picture picture = maskable(*icon);
      cairo_surface_t* s = renderPicture(picture, 512, 512, size / 512.0);
      writeImage(s, dir + "/../maskable/tilly-" + std::to_string(size) + ".png");
      cairo_surface_destroy(s);
    });
  }
}

}  // namespace artgen
