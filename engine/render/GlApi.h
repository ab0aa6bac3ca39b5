#pragma once
// The GL the renderer draws with: desktop GL 3.3 core through libepoxy, or in
// the browser WebGL2 (OpenGL ES 3.0). The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace engine {

// A shader source written for GLSL 330 core ("#version 330 core" on its first
// line), as this GL takes it: unchanged on the desktop; in the browser the
// GLSL 300 es variant, with the precision lines that ES asks for.
const char* glslForThisGl(const char* source, std::string& storage);

}  // namespace engine
