// Which GL a window's renderer draws with, so that a machine whose only GL draws in
// software (Mesa's llvmpipe under a virtual display, a machine without a GPU driver) gets
// SDL's software renderer instead: the same frames for about a third of the CPU, since
// a software GL shades every pixel through a general pipeline.
#pragma once
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace engine {

// The GL_RENDERER text of the GL context current on this thread; empty without one.
std::string currentGlRenderer();

// Whether a GL_RENDERER text names a GL that draws on the CPU.
bool isSoftwareGl(std::string_view glRenderer);

// Whether `renderer` is one of SDL's GL renderers drawing with a software GL.
bool drawsWithSoftwareGl(SDL_Renderer* renderer);

}  // namespace engine
