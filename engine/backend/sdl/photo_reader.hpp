// Reading a grown-up's photo or a saved drawing for a puzzle: the kind of file is told by
// its first bytes, never by its name; a JPEG is decoded at the smallest of libjpeg's
// scales that still gives the pixels asked for, so a 50 megapixel photo never lies in
// memory whole; other kinds are decoded whole only when they are of a modest size.
// Pictures too small, too long and narrow, damaged or of an unknown kind are refused with
// a word a grown-up understands.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/image/photo_kind.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// The picture upright (its orientation tag applied), at most `longest` pixels on its
// longer side. Empty, and `why`, when it is refused.
std::optional<Pixels> readPhoto(const std::string& path, int longest, std::string* why,
                                const PhotoLimits& limits = {});

}  // namespace engine
