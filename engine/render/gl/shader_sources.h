#pragma once
// The renderer's shaders. The bodies use only what GLSL 3.30 core and GLSL ES 3.00 share;
// WithVersion puts the header of either in front.
#include <string>

namespace engine::gl {

// Meshes and particles: texture * vertex colour * material colour, optionally lit by
// ambient plus one directional light (lambert, per vertex). The fragment shader samples the
// texture only with "#define TEXTURED".
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
// Overlays: screen-space quads, texture * colour; with "#define MASKED" also a soft mask.
extern const char* const kOverlayVertexShader;
extern const char* const kOverlayFragmentShader;

// The body with the header of either language and the given lines (defines) after it.
std::string WithVersion(const char* body, bool gles, const char* defines = "");

}  // namespace engine::gl
