// Small value types shared by every engine layer.
#pragma once
#include <cstdint>

namespace engine {

// Time in milliseconds since the engine started. Frames are 1000/60 ms apart.
using Ms = double;
inline constexpr double kFramesPerSecond = 60.0;
inline constexpr Ms kFrameMs = 1000.0 / kFramesPerSecond;

// Colour components on a scale of 0 to 255.
struct Colour {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// How a drawn object meets what is under it: covering it, or multiplying with it (the
// colouring book's outlines over the paint).
enum class BlendMode : uint8_t { Normal, Multiply };

// A point in content units (480 x 320 content area, origin top-left, y down).
struct Point {
  float x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace engine
