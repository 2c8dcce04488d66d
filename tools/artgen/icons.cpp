/*
 * Finds the app icon among the pictures and queues one drawing job per size.
 */
#include "icons.hpp"

#include <stdexcept>

#include "core/raster.hpp"

namespace artgen {

void addAppIconJobs(const Pictures& pictures, const std::string& dir, Jobs& jobs) {
  const Picture* icon = nullptr;
  for (const auto& p : pictures)
    if (p.name == "Icon-512.png") icon = &p;
  if (!icon) throw std::runtime_error("nothing draws Icon-512.png, the app icon");
  for (int size : kAppIconSizes) {
    // The job keeps a pointer into pictures, which must outlive the run; dir is copied.
    jobs.push_back([icon, size, dir] {
      const std::string n = std::to_string(size);
      cairo_surface_t* s = renderPicture(*icon, 512, 512, size / 512.0);
      writeImage(s, dir + "/" + n + "x" + n + "/apps/tilly.png");
      cairo_surface_destroy(s);
    });
  }
}

}  // namespace artgen
