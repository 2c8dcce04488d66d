/*
 * Runs isSoftwareGl over a table of GL renderer names and compares each answer with the expected
 * one.
 */
#include "engine/backend/sdl/gl_driver.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GlDriver, TellsAGlThatDrawsOnTheCpuFromOneOnAGpu) {
  // The radeonsi row contains "LLVM" yet expects false, so that word alone must not count as
  // software; llvmpipe is expected in either letter case.
  const struct {
    const char* glRenderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
}  // namespace engine
