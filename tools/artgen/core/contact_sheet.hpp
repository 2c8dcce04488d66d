// Pages that show every picture at once, over a checkerboard so transparency shows.
#pragma once
#include <string>

#include "core/picture.hpp"

namespace artgen {

void writeContactSheet(const Pictures& pictures, const std::string& dir);

}  // namespace artgen
