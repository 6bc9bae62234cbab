/*
 * Builds the world-space emoji bubble and fills the gameplay screen's picture packs. EmojiTemplate
 * makes one quad and one transparent material, which its template attaches to each object built
 * from it. No picture is set there: the renderer goes to EmojiAnimationController, and
 * AssignEmojiArt gathers the sprites separately through PackOf.
 */
#include "game/scenes/emoji_template.h"

#include <initializer_list>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/sprite_library.h"
#include "game/gameplay/emoji_animation_controller.h"
#include "game/gameplay/game_play_controller.h"

namespace {

constexpr float kQuadSide = 2.0f;  // world units at scale 1; the pop scales it by 10

using Pack = std::vector<std::shared_ptr<engine::Sprite>>;

// Entries keep the order of the names, and each is a new Sprite made from what the world's library
// returns.
Pack PackOf(engine::World& world, std::initializer_list<const char*> names) {
  Pack pack;
  for (const char* name : names)
    pack.push_back(std::make_shared<engine::Sprite>(engine::SpriteLibrary::Of(world).Get(name)));
  return pack;
}

}  // namespace

std::shared_ptr<engine::Template> EmojiTemplate() {
  // Facing -z, the way the play camera looks, with the picture's top along +y.
  auto quad = engine::MeshBuilder()
                  .Plane({kQuadSide, kQuadSide}, engine::Color::White(), {{0, 0, 0}, engine::Quaternion::Euler(-90, 0, 0)})
                  .BuildMesh("EmojiQuad");
  auto material = std::make_shared<engine::Material>("Emoji", engine::Material::Shader::Unlit);
  material->surface = engine::Material::Surface::Transparent;
  material->doubleSided = true;
  // The lambda holds the quad and material by shared pointer, so they outlive this function and
  // all bubbles draw with the same pair.
  return std::make_shared<engine::Template>("UpEmoji", [quad, material](engine::GameObject& root) {
    root.AddComponent<engine::MeshFilter>()->mesh = quad;
    auto renderer = root.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    root.AddComponent<EmojiAnimationController>()->spriteRenderer = renderer;
  });
}

void AssignEmojiArt(GamePlayController& screen) {
  // The screen must already sit on a game object, since its world supplies the sprites.
  engine::World& world = screen.gameObject().world();
  screen.upEmoji = EmojiTemplate();
  screen.insideCarEmoji = PackOf(world, {"EmojiSurprised", "EmojiDizzy", "EmojiOuch"});
  screen.waitCarEmoji = PackOf(world, {"EmojiBored", "EmojiImpatient", "EmojiSleepy"});
  screen.outsideCarEmoji = PackOf(world, {"EmojiAngry", "EmojiHonking", "EmojiSteaming"});
}
