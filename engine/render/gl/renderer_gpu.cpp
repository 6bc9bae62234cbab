/*
 * Makes the soft particle picture and compiles the shader variants. Each Build turns its flags
 * into #define lines, puts them in both stages through WithVersion, and looks up the uniform
 * locations once the program has linked. When that fails it returns false and leaves the locations
 * untouched.
 */
#include "engine/render/gl/renderer_gpu.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/shader_sources.h"

namespace engine {

std::shared_ptr<Texture> MakeParticleDisc(int size) {
  auto disc = std::make_shared<Texture>();
  disc->name = "ParticleDisc";
  disc->width = disc->height = size;
  disc->wrap = Texture::Wrap::Clamp;
  disc->rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measures from pixel centres, which keeps the disc symmetric: at size 32, x = 0 gives
      // -0.96875 and x = 31 gives 0.96875.
      const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Corners lie farther out than radius 1, so 1 - r is negative there and clamps to
      // transparent.
      const float alpha = std::clamp(1 - r, 0.0f, 1.0f);
      std::uint8_t* p = disc->rgba.data() + (static_cast<std::size_t>(y) * size + x) * 4;
      p[0] = p[1] = p[2] = 255;
      // The square root lifts the falloff: at r = 0.75, alpha 0.25 becomes 0.5 and is stored as
      // 128.
      p[3] = static_cast<std::uint8_t>(std::lround(std::sqrt(alpha) * 255));
    }
  return disc;
}

bool SceneProgram::Build(bool gles, bool textured, bool one_sided, std::string* error) {
  const std::string defines =
      std::string(textured ? "#define TEXTURED 1\n" : "") + (one_sided ? "#define ONE_SIDED 1\n" : "");
  if (!program.Build(gl::WithVersion(gl::kSceneVertexShader, gles, defines.c_str()),
                     gl::WithVersion(gl::kSceneFragmentShader, gles, defines.c_str()), error))
    return false;
  // A uniform the variant lacks, such as u_base_map without TEXTURED, gives -1, which glUniform
  // calls ignore.
  modelViewProjection = program.Uniform("u_model_view_projection");
  normalMatrix = program.Uniform("u_normal_matrix");
  uvTransform = program.Uniform("u_uv_transform");
  baseMap = program.Uniform("u_base_map");
  color = program.Uniform("u_color");
  lit = program.Uniform("u_lit");
  lightDirection = program.Uniform("u_light_direction");
  lightColor = program.Uniform("u_light_color");
  ambient = program.Uniform("u_ambient");
  return true;
}

bool OverlayProgram::Build(bool gles, bool masked, std::string* error) {
  const char* defines = masked ? "#define MASKED 1\n" : "";
  if (!program.Build(gl::WithVersion(gl::kOverlayVertexShader, gles, defines),
                     gl::WithVersion(gl::kOverlayFragmentShader, gles, defines), error))
    return false;
  screenSize = program.Uniform("u_screen_size");
  texture = program.Uniform("u_texture");
  mask = program.Uniform("u_mask");
  maskRect = program.Uniform("u_mask_rect");
  return true;
}

}  // namespace engine
