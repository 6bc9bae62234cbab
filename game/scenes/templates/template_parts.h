#pragma once
// Small helpers that let a content template read like a list of its parts.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace template_parts {

// A new child of parent at a local position (world units).
engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vector3 local = {});
// A mesh filter with the mesh and a mesh renderer with the shared material.
void Looks(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);
// A box collider of the size around the centre, both local.
engine::BoxCollider& Collider(engine::GameObject& object, engine::Vector3 size, engine::Vector3 center,
                              bool trigger = false);
// Tag and layer by name ("Obstacle", "Default", ...).
void Tagged(engine::GameObject& object, std::string tag, const char* layer = "Default");
// A lit material whose colour multiplies the vertex colours.
std::shared_ptr<engine::Material> Paint(std::string name, engine::Color color = engine::Color::White());

// Registers a template in the world's content catalogue under key; its objects are named name.
// Every load hands out the same template.
void RegisterTemplate(engine::World& world, const std::string& key, std::string name, std::vector<std::string> labels,
                      engine::Template::Builder build);

// Colours the templates share.
inline constexpr engine::Color kTyre{0.12f, 0.12f, 0.13f};
inline constexpr engine::Color kGlass{0.62f, 0.8f, 0.92f};
inline constexpr engine::Color kChrome{0.82f, 0.83f, 0.86f};
inline constexpr engine::Color kLamp{1.0f, 0.95f, 0.75f};
inline constexpr engine::Color kSkin{0.93f, 0.76f, 0.62f};
inline constexpr engine::Color kAsphalt{0.27f, 0.28f, 0.3f};
inline constexpr engine::Color kMarking{0.95f, 0.95f, 0.9f};
inline constexpr engine::Color kConcrete{0.7f, 0.7f, 0.68f};
inline constexpr engine::Color kWood{0.62f, 0.45f, 0.27f};

}  // namespace template_parts
