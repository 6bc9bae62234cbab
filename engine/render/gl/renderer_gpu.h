#pragma once
// The renderer's GL state: programs, uniform locations, GPU caches and scratch buffers.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_resources.h"
#include "engine/render/material.h"
#include "engine/render/render_vertex.h"
#include "engine/render/renderer.h"

namespace engine {

// One variant of the scene shader and its uniform locations.
struct SceneProgram {
  gl::Program program;
  GLint modelViewProjection = -1, normalMatrix = -1, uvTransform = -1, baseMap = -1, color = -1, lit = -1,
        lightDirection = -1, lightColor = -1, ambient = -1;

  bool Build(bool gles, bool textured, std::string* error);
};

struct Renderer::Gpu {
  SceneProgram plain, textured;  // without and with a "_BaseMap" texture
  gl::Program overlay;
  struct {
    GLint screenSize, texture, mask, useMask, maskRect;
  } overlayUniforms{};

  gl::MeshCache meshes;
  gl::TextureCache textures;
  gl::StreamBuffer particleStream, overlayStream;
  gl::FramePacing framePacing;

  std::shared_ptr<Material> defaultMaterial;          // for renderers without one
  std::shared_ptr<Material> defaultParticleMaterial;  // a soft white disc, blended

  std::vector<RenderVertex> vertices;  // scratch
  std::vector<std::uint32_t> indices;
  bool glErrorReported = false;
};

// A soft round dot, white, alpha falling off to the edge.
std::shared_ptr<Texture> MakeParticleDisc(int size = 32);

}  // namespace engine
