/*
 * Turns live particles into camera-dependent quads: it takes world positions, sorts them by depth,
 * then builds each quad from two half-extent vectors chosen by the render mode. The output is
 * appended, so several systems can share the same buffers.
 */
#include "engine/render/particle_geometry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void AppendParticleQuads(const ParticleSystem& system, const CameraView& view, std::vector<RenderVertex>& vertices,
                         std::vector<std::uint32_t>& indices) {
  struct Item {
    Vector3 position;
    // Points into the system's particle vector, so that must not change until the quads are built.
    const ParticleSystem::Particle* particle;
    float depth;
  };
  std::vector<Item> items;
  items.reserve(system.particles().size());
  for (const auto& p : system.particles()) {
    const Vector3 at = system.WorldPosition(p);
    items.push_back({at, &p, view.Depth(at)});
  }
  // Farthest first, so nearer particles blend over those behind. Equal depths have no fixed order.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

  const ParticleRendererModule& settings = system.renderer;
  const Vector3 towards_camera = -view.forward;
  for (const Item& item : items) {
    const float half = system.CurrentSize(*item.particle) * 0.5f;
    const Color color = system.CurrentColor(*item.particle);
    Vector3 across, along;  // half extents of the quad
    switch (settings.renderMode) {
      case ParticleRenderMode::Billboard:
        across = view.right * half;
        along = view.up * half;
        break;
      case ParticleRenderMode::HorizontalBillboard:
        across = Vector3::Right() * half;
        along = Vector3::Forward() * half;
        break;
      case ParticleRenderMode::StretchedBillboard: {
        const Vector3 velocity = system.WorldVelocity(*item.particle);
        // The velocity as seen on the screen plane; a particle moving straight at the
        // camera falls back to a billboard.
        Vector3 direction = velocity - view.forward * Vector3::Dot(velocity, view.forward);
        // Too short to normalize reliably.
        if (direction.SqrMagnitude() < 1e-8f) direction = view.up;
        direction = direction.Normalized();
        // Half the streak's length, using the full speed, not just the part seen on screen. Size
        // 1, lengthScale 2, velocityScale 0.1 and speed 10 give 1 + 0.5 = 1.5, so 3 units in all.
        const float length = half * settings.lengthScale + 0.5f * settings.velocityScale * velocity.Magnitude();
        along = direction * length;
        // At right angles to both the streak and the view, so the width stays flat to the screen.
        across = Vector3::Cross(direction, towards_camera).Normalized() * half;
        break;
      }
      default:
        throw std::out_of_range("ParticleRenderMode");
    }
    // Indices count from what the buffer already holds: after 8 vertices the quad uses 8, 9, 10
    // and 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const Vector3 c = item.position;
    const Vector3 n = Vector3::Up();
    vertices.push_back(RenderVertex::Make(c - across - along, n, {0, 0}, color));
    vertices.push_back(RenderVertex::Make(c + across - along, n, {1, 0}, color));
    vertices.push_back(RenderVertex::Make(c + across + along, n, {1, 1}, color));
    vertices.push_back(RenderVertex::Make(c - across + along, n, {0, 1}, color));
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace engine
