/*
 * Makes one quad and one material per call and captures both in the template's build function, so
 * the objects built from that template share them. The picture is looked up only when an object is
 * built, because the sprite library belongs to a world and none is known earlier. The fingertip
 * offset is part of the mesh, so turning the object pivots it about the fingertip.
 */
#include "game/scenes/tutorial_hand_template.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/sprite_library.h"

namespace {

constexpr const char* kPicture = "TutorialHand";
constexpr float kQuadSide = 24;                  // world units
constexpr engine::Vector2 kFingertip{104, 16};   // picture pixels from the top left
constexpr float kPictureSide = 256;              // picture pixels
constexpr engine::Vector3 kFacing{60, -10, 0};   // the play camera's Euler angles, degrees

}  // namespace

std::shared_ptr<engine::Template> TutorialHandTemplate() {
  // Facing -z with the picture's top along +y, moved so the fingertip sits at the origin.
  const engine::Vector3 tip{(kFingertip.x / kPictureSide - 0.5f) * kQuadSide,
                            (0.5f - kFingertip.y / kPictureSide) * kQuadSide, 0};
  // The fingertip at (104, 16) of 256 gives tip (-2.25, 10.5), so the quad's centre goes to (2.25,
  // -10.5).
  auto quad = engine::MeshBuilder()
                  .Plane({kQuadSide, kQuadSide}, engine::Color::White(),
                         {engine::Vector3{-tip.x, -tip.y, 0}, engine::Quaternion::Euler(-90, 0, 0)})
                  .BuildMesh("TutorialHandQuad");
  auto material = std::make_shared<engine::Material>("TutorialHand", engine::Material::Shader::Unlit);
  material->surface = engine::Material::Surface::Transparent;
  material->doubleSided = true;
  return std::make_shared<engine::Template>("TutorialHand", [quad, material](engine::GameObject& root) {
    // When the picture isn't found, the hand is still built and the shared material keeps the
    // texture it had.
    if (const engine::SpriteEntry* picture = engine::SpriteLibrary::Of(root.world()).Find(kPicture))
      material->SetMainTexture(picture->texture);
    root.transform().SetEulerAngles(kFacing);
    root.AddComponent<engine::MeshFilter>()->mesh = quad;
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  });
}
