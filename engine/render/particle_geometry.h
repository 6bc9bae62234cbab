#pragma once
// The quads a particle system is drawn with, farthest from the camera first.
#include <cstdint>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_vertex.h"

namespace engine {

// Appends four vertices and six indices per live particle.
void AppendParticleQuads(const ParticleSystem& system, const CameraView& view, std::vector<RenderVertex>& vertices,
                         std::vector<std::uint32_t>& indices);

}  // namespace engine
