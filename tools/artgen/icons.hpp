// The app icon for the desktop's menus and task bars: the "Icon-512.png" picture drawn at
// each size of the hicolor icon theme.
#pragma once
#include <string>

#include "core/jobs.hpp"
#include "core/picture.hpp"

namespace artgen {

// The sizes, in pixels, that a desktop looks for in hicolor/<N>x<N>/apps; 192 and 512
// are also the installed web page's icons.
inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};
// The web page's maskable icons (a home screen cuts them to its shape), written beside the
// hicolor folder as DIR/../maskable/tilly-<N>.png.
inline constexpr int kMaskableIconSizes[] = {192, 512};

// Adds jobs that write DIR/<N>x<N>/apps/tilly.png for every size, and the maskable ones. The
// picture is drawn afresh at each size rather than shrunk from the big file, so small icons stay
// crisp.
void addAppIconJobs(const Pictures& pictures, const std::string& dir, Jobs& jobs);

}  // namespace artgen
