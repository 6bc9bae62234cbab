/*
 * Holds the GLSL bodies for the scene and the overlays and joins them to a version header. Both
 * stages of a program must get the same defines, because ONE_SIDED changes which varyings pass
 * between them. The attribute locations are fixed in the source and match those set by
 * SetRenderVertexLayout.
 */
#include "engine/render/gl/shader_sources.h"

namespace engine::gl {

// The normal is scaled to unit length after the matrix, which may stretch it; a zero normal stays
// zero and receives ambient only, avoiding a division by zero. One facing value lights both sides:
// at 0.5 the front gets ambient plus half the light and the back ambient alone, at -0.5 the
// reverse. Unlit draws keep both factors at 1, so the colour passes through unchanged.
const char* const kSceneVertexShader = R"glsl(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 u_model_view_projection;
uniform mat3 u_normal_matrix;  // object to world, for normals
uniform vec4 u_uv_transform;   // scale in xy, offset in zw
uniform vec4 u_color;
uniform float u_lit;              // 1: ambient plus the light; 0: unlit
uniform vec3 u_light_direction;   // world, towards the light, unit length
uniform vec3 u_light_color;       // colour times intensity
uniform vec3 u_ambient;

out vec2 v_uv;
out vec4 v_color;  // ONE_SIDED: lit already, as only front faces are drawn
#ifndef ONE_SIDED
// Lambert per vertex: low-poly faces are flat, so this is exact for them and cheap to fill.
out vec3 v_light_front;
out vec3 v_light_back;
#endif

void main() {
  gl_Position = u_model_view_projection * vec4(a_position, 1.0);
  v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
  vec4 color = a_color * u_color;
  vec3 light_front = vec3(1.0);
  vec3 light_back = vec3(1.0);
  if (u_lit > 0.5) {
    vec3 n = u_normal_matrix * a_normal;
    float length_squared = dot(n, n);
    n = length_squared > 0.0 ? n * inversesqrt(length_squared) : vec3(0.0);
    float facing = dot(n, u_light_direction);
    light_front = u_ambient + u_light_color * max(facing, 0.0);
    light_back = u_ambient + u_light_color * max(-facing, 0.0);
  }
#ifdef ONE_SIDED
  v_color = vec4(color.rgb * light_front, color.a);
#else
  v_color = color;
  v_light_front = light_front;
  v_light_back = light_back;
#endif
}
)glsl";

// TEXTURED is defined for materials with a "_BaseMap" texture; ONE_SIDED for draws that
// cull back faces, whose colour comes lit from the vertex shader in one varying (fewer
// values to fill per pixel).
const char* const kSceneFragmentShader = R"glsl(
precision highp float;

in vec2 v_uv;
in vec4 v_color;
#ifndef ONE_SIDED
in vec3 v_light_front;
in vec3 v_light_back;
#endif

#ifdef TEXTURED
uniform sampler2D u_base_map;
#endif

out vec4 frag_color;

void main() {
#ifdef TEXTURED
  vec4 base = texture(u_base_map, v_uv) * v_color;
#else
  vec4 base = v_color;
#endif
#ifdef ONE_SIDED
  frag_color = base;
#else
  frag_color = vec4(base.rgb * (gl_FrontFacing ? v_light_front : v_light_back), base.a);
#endif
}
)glsl";

// Maps pixels to clip space: at width 800, x = 200 becomes -0.5. The position's z is ignored. The
// masked fragment shader compares gl_FragCoord with a rectangle in pixels, so the two agree only
// when u_screen_size is the size of a viewport placed at the origin.
const char* const kOverlayVertexShader = R"glsl(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform vec2 u_screen_size;  // pixels

out vec2 v_uv;
out vec4 v_color;

void main() {
  gl_Position = vec4(a_position.xy / u_screen_size * 2.0 - 1.0, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)glsl";

// MASKED is defined for quads with a soft mask. Without it the shader is a plain texture
// times colour, with no branch or discard: cheaper to fill for most quads.
const char* const kOverlayFragmentShader = R"glsl(
precision highp float;

in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_texture;
#ifdef MASKED
uniform sampler2D u_mask;
uniform vec4 u_mask_rect;  // pixels: x, y, width, height
#endif

out vec4 frag_color;

void main() {
#ifdef MASKED
  vec4 color = texture(u_texture, v_uv) * v_color;
  vec2 at = (gl_FragCoord.xy - u_mask_rect.xy) / u_mask_rect.zw;
  if (at.x < 0.0 || at.y < 0.0 || at.x > 1.0 || at.y > 1.0) discard;
  color.a *= texture(u_mask, at).a;
  frag_color = color;
#else
  frag_color = texture(u_texture, v_uv) * v_color;
#endif
}
)glsl";

// GLSL wants #version ahead of everything else, and the defines must precede the #ifdef lines in
// the body, hence this order. Several defines need a line each.
std::string WithVersion(const char* body, bool gles, const char* defines) {
  return std::string(gles ? "#version 300 es\n" : "#version 330 core\n") + defines + body;
}

}  // namespace engine::gl
