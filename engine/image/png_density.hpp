// The physical size a PNG is meant to print at: its pHYs chunk (pixels a metre), which
// viewers read to print a page at its size rather than at 72 or 96 dots an inch.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The PNG with a pHYs chunk of `pixelsPerMetre` both ways after its header (any it had is
// replaced); unchanged and false when the bytes are not a PNG with a header.
bool setPngDensity(std::vector<uint8_t>& png, uint32_t pixelsPerMetre);
// The pixels a metre a PNG's pHYs chunk states in metres; nothing without one.
std::optional<uint32_t> pngDensity(const std::vector<uint8_t>& png);

}  // namespace engine
