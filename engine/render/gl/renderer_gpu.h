#pragma once
// The renderer's GL state: programs, uniform locations, GPU caches and scratch buffers.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_resources.h"
#include "engine/render/gl/pixel_census.h"
#include "engine/render/material.h"
#include "engine/render/render_vertex.h"
#include "engine/render/renderer.h"

namespace engine {

// One variant of the scene shader and its uniform locations.
struct SceneProgram {
  gl::Program program;
  GLint modelViewProjection = -1, normalMatrix = -1, uvTransform = -1, baseMap = -1, color = -1, lit = -1,
        lightDirection = -1, lightColor = -1, ambient = -1;

  bool Build(bool gles, bool textured, bool one_sided, std::string* error);
};

// One variant of the overlay shader and its uniform locations.
struct OverlayProgram {
  gl::Program program;
  GLint screenSize = -1, texture = -1, mask = -1, maskRect = -1;

  bool Build(bool gles, bool masked, std::string* error);
};

struct Renderer::Gpu {
  SceneProgram plain, textured;  // without and with a "_BaseMap" texture, both faces lit
  SceneProgram plainOneSided, texturedOneSided;  // the same for draws that cull back faces
  OverlayProgram overlay, maskedOverlay;  // without and with a soft mask

  gl::MeshCache meshes;
  gl::TextureCache textures;
  gl::BaseLevelSamplers baseLevelSamplers;
  gl::StreamBuffer particleStream, overlayStream;
  gl::FramePacing framePacing;
  gl::PixelCensus census;
  bool counting = false;  // this frame's draws go into the census

  std::shared_ptr<Material> defaultMaterial;          // for renderers without one
  std::shared_ptr<Material> defaultParticleMaterial;  // a soft white disc, blended

  std::vector<RenderVertex> vertices;  // scratch
  std::vector<std::uint32_t> indices;
  bool glErrorReported = false;
};

// A soft round dot, white, alpha falling off to the edge.
std::shared_ptr<Texture> MakeParticleDisc(int size = 32);

}  // namespace engine
