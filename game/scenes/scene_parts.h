#pragma once
// Small helpers that let a scene or template read like a list of its parts.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace scene_parts {

// A new object under parent (a root of the scene being built when parent is null).
inline engine::Ref<engine::GameObject> Object(engine::World& world, std::string name,
                                              const engine::Ref<engine::GameObject>& parent = {},
                                              bool active = true) {
  auto object = world.CreateGameObject(std::move(name), parent ? &parent->transform() : nullptr);
  if (!active) object->SetActive(false);
  return object;
}

}  // namespace scene_parts
