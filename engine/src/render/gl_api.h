// The GL the renderer is written against: what OpenGL ES 3.0 and desktop OpenGL 3.3 core have in common.
// Functions come from libepoxy, which resolves them for either kind of context. The gles3_header_check
// target compiles the renderer against the ES 3.0 header instead (ROBOCITY_GLES3_HEADER_CHECK), so a call
// that only desktop GL has fails to compile.
#pragma once

#ifdef ROBOCITY_GLES3_HEADER_CHECK
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::render_internal {

// True when the current context is OpenGL ES.
bool ContextIsGles();
// The current context's version as major * 10 + minor (32 for 3.2), 0 without a context.
int ContextVersion();
// What every shader of the current context starts with: "#version 330 core", or "#version 300 es" with
// high float precision (and the precision of the shadow sampler, which ES leaves undefined).
const char* ShaderPrelude();

}  // namespace engine::render_internal
