// The 3D part of a frame: opaque meshes, then transparent meshes and particles farthest first.
#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera_view.h"
#include "engine/render/gl/renderer_gpu.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_geometry.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/static_batch.h"

namespace engine {
namespace {

// One mesh draw, gathered before sorting. It shares ownership of the mesh but only borrows the
// material, which must outlive the frame's drawing.
struct MeshItem {
  std::shared_ptr<const Mesh> mesh;
  const Material* material;
  glm::mat4 model;
  float depth;  // of the mesh's centre in front of the camera
};

// Meshes and particle systems share one list because they must be blended in a single depth order.
// The particle system is borrowed, not owned.
struct BlendedItem {
  float depth;
  std::variant<MeshItem, const ParticleSystem*> what;
};

void ApplyMaterialState(const Material& material, bool blended) {
  if (material.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  if (!blended) return;
  if (material.blend == Material::Blend::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Gathers everything visible into an opaque and a blended list, sorts both by depth, then draws
// them in that order. Without a camera nothing is drawn, and the cleared surface stays. The caller
// has checked that the height is above zero, which the aspect ratio needs.
void Renderer::DrawScene(PixelSize target) {
  const Ref<Camera> camera = FindRenderCamera(world_);
  if (!camera) return;
  const CameraView view = MakeCameraView(*camera, static_cast<float>(target.width) / static_cast<float>(target.height));
  const glm::mat4 view_projection = view.viewProjection();
  RenderRegistry& registry = RenderRegistry::Of(world_);
  const RenderSettings& settings = RenderSettings::Of(world_);
  Gpu& gpu = *gpu_;

  // The first switched-on light; without one, lit surfaces get the ambient light only.
  Vector3 towards_light = Vector3::Up();
  Color light = Color::Black();
  for (const auto& l : registry.lights.Live())
    if (l->isActiveAndEnabled()) {
      // The shader is given the direction towards the light, so the light's forward is negated.
      towards_light = (-l->transform().forward()).Normalized();
      light = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
      break;
    }

  // Members that left their batch draw themselves from this frame on.
  StaticBatching* batching = world_.GetService<StaticBatching>();
  if (batching) batching->Refresh();
  std::vector<MeshItem> opaque;
  std::vector<BlendedItem> blended;
  for (const auto& renderer : registry.meshRenderers.Live()) {
    if (!renderer->isActiveAndEnabled()) continue;
    const auto filter = renderer->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) continue;
    const Material* material = renderer->sharedMaterial() ? renderer->sharedMaterial().get() : gpu.defaultMaterial.get();
    MeshItem item{filter->mesh, material, WorldMatrix(renderer->transform()), 0};
    // The bounds are in the mesh's own space; w = 1 lets the model matrix's translation apply to
    // the centre.
    const glm::vec4 centre = item.model * glm::vec4(filter->mesh->bounds().center.ToGlm(), 1);
    item.depth = view.Depth(Vector3(glm::vec3(centre)));
    if (material->IsTransparent()) blended.push_back({item.depth, std::move(item)});
    else opaque.push_back(std::move(item));
  }
  // The merged meshes of static objects, already in world space.
  if (batching) {
    for (const auto& batch : batching->batches()) {
      if (batch.mesh->vertexCount() == 0) continue;
      const Material* material = batch.material ? batch.material.get() : gpu.defaultMaterial.get();
      MeshItem item{batch.mesh, material, glm::mat4(1), view.Depth(batch.mesh->bounds().center)};
      if (material->IsTransparent()) blended.push_back({item.depth, std::move(item)});
      else opaque.push_back(std::move(item));
    }
  }
  for (const auto& system : registry.particleSystems.Live()) {
    // An empty system is skipped here, which also keeps the average below from dividing by zero.
    if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
    Vector3 centre;
    // A system is sorted as a whole by the mean position of its particles: two at x = 1 and x = 3
    // count as x = 2. Reading particles() also brings their positions up to now.
    for (const auto& p : system->particles()) centre += system->WorldPosition(p);
    centre = centre / static_cast<float>(system->particleCount());
    blended.push_back({view.Depth(centre), system.get()});
  }
  // Opaque nearest first, so hidden fragments fail the depth test before they are shaded;
  // blended farthest first.
  std::stable_sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
  // Depths 5, 2, 9 are drawn as 2, 5, 9 when opaque and 9, 5, 2 when blended. Stable sorting keeps
  // items of equal depth in the order they were gathered, so they do not swap from frame to frame.
  std::stable_sort(blended.begin(), blended.end(), [](const BlendedItem& a, const BlendedItem& b) { return a.depth > b.depth; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // see camera_view.h: the view mirrors the winding
  glCullFace(GL_BACK);
  // Uniforms belong to a program, so the frame's shared values go to each of the four. The
  // textured program must stay last, because current starts out as the one left in use.
  for (SceneProgram* program : {&gpu.plain, &gpu.plainOneSided, &gpu.texturedOneSided, &gpu.textured}) {
    program->program.Use();
    glUniform1i(program->baseMap, 0);
    glUniform3f(program->lightDirection, towards_light.x, towards_light.y, towards_light.z);
    glUniform3f(program->lightColor, light.r, light.g, light.b);
    glUniform3f(program->ambient, settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b);
  }
  glActiveTexture(GL_TEXTURE0);

  SceneProgram* current = &gpu.textured;  // in use after the loop above
  // both_sides: back faces are drawn too (not culled), lit from their own side.
  const auto set_material = [&](const Material& material, bool both_sides) {
    // Picks one of four programs by texture and sidedness and switches only on a change. glUniform
    // writes to the program in use, so the material's values are set after the switch.
    const auto texture = material.mainTexture();
    SceneProgram* wanted = both_sides ? (texture ? &gpu.textured : &gpu.plain)
                                      : (texture ? &gpu.texturedOneSided : &gpu.plainOneSided);
    if (wanted != current) {
      wanted->program.Use();
      current = wanted;
    }
    const auto& u = *current;
    glUniform4f(u.color, material.color.r, material.color.g, material.color.b, material.color.a);
    glUniform1f(u.lit, material.shader == Material::Shader::Lit ? 1.0f : 0.0f);
    if (texture) {
      glUniform4f(u.uvTransform, material.mainTextureScale.x, material.mainTextureScale.y, material.mainTextureOffset.x,
                  material.mainTextureOffset.y);
      glBindTexture(GL_TEXTURE_2D, gpu.textures.Get(texture));
    }
  };
  const auto draw_mesh = [&](const MeshItem& item) {
    const auto* entry = gpu.meshes.Get(item.mesh);
    if (!entry) return;
    set_material(*item.material, item.material->doubleSided);
    const glm::mat4 mvp = view_projection * item.model;
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: a scale of
    // (2, 1, 1) multiplies a normal's x by 0.5.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
    // Goes to the program that set_material has just chosen, so that call has to come first.
    glUniformMatrix4fv(current->modelViewProjection, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix3fv(current->normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glBindVertexArray(entry->vao);
    if (gpu.counting) gpu.census.Begin("scene " + item.mesh->assetName() + " " + item.material->assetName());
    glDrawElements(GL_TRIANGLES, entry->indexCount, GL_UNSIGNED_INT, nullptr);
    gpu.census.End();
    ++stats_.drawCalls;
    ++stats_.meshRenderers;
    stats_.triangles += entry->indexCount / 3;
  };

  for (const MeshItem& item : opaque) {
    ApplyMaterialState(*item.material, false);
    draw_mesh(item);
  }

  if (blended.empty()) return;
  glEnable(GL_BLEND);
  // Blended items are still tested against the opaque depth, but write none themselves, so they
  // cannot hide one another.
  glDepthMask(GL_FALSE);
  for (const BlendedItem& item : blended) {
    if (const auto* mesh = std::get_if<MeshItem>(&item.what)) {
      ApplyMaterialState(*mesh->material, true);
      draw_mesh(*mesh);
      continue;
    }
    const ParticleSystem& system = *std::get<const ParticleSystem*>(item.what);
    const Material& material = system.renderer.material ? *system.renderer.material : *gpu.defaultParticleMaterial;
    // The vertex and index lists are reused for each system; clearing a vector keeps its memory,
    // so later frames seldom allocate.
    gpu.vertices.clear();
    gpu.indices.clear();
    AppendParticleQuads(system, view, gpu.vertices, gpu.indices);
    if (gpu.indices.empty()) continue;
    ApplyMaterialState(material, true);
    // Has to follow ApplyMaterialState, which turns culling back on for a material that is not
    // double-sided.
    glDisable(GL_CULL_FACE);  // quads may face either way
    set_material(material, true);
    const glm::mat3 identity(1);
    // No model matrix here: the quads' vertices go through the view projection alone, so they must
    // already be in world space.
    glUniformMatrix4fv(current->modelViewProjection, 1, GL_FALSE, glm::value_ptr(view_projection));
    glUniformMatrix3fv(current->normalMatrix, 1, GL_FALSE, glm::value_ptr(identity));
    gpu.particleStream.Upload(gpu.vertices, gpu.indices);
    if (gpu.counting) gpu.census.Begin("particles " + material.assetName());
    gpu.particleStream.Draw(0, gpu.indices.size());
    gpu.census.End();
    ++stats_.drawCalls;
    stats_.particles += system.particleCount();
    stats_.triangles += static_cast<int>(gpu.indices.size() / 3);
  }
  // Matches the state at the early return above, so what is drawn next finds depth writes on and
  // blending off either way.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
