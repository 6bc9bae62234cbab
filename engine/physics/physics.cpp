/*
 * Forwards ray queries and gravity to the physics scene of the current world, which SceneOf finds
 * or makes. Ray directions are normalised here, so the scene works with unit vectors and its
 * distances are world units. SendTrigger goes the other way and hands a trigger callback to the
 * components of a game object.
 */
#include "engine/physics/physics.h"

#include "engine/core/callback_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"

namespace engine {

PhysicsScene& Physics::SceneOf(World& world) {
  // The last world asked about and its physics: queries come many to a frame. A world made
  // where an ended one stood finds the old physics expired.
  thread_local const World* last_world = nullptr;
  thread_local std::weak_ptr<PhysicsScene> last_scene;
  thread_local PhysicsScene* last = nullptr;
  // A matching address alone does not prove it is the same world, so the cached scene must also be
  // alive. The weak pointer answers that without prolonging the scene's life, and only then may
  // the raw pointer be used.
  if (last_world == &world && !last_scene.expired()) return *last;
  PhysicsScene& scene = world.EnsureService<PhysicsScene>(world);
  last_world = &world;
  last_scene = scene.weak_from_this();
  last = &scene;
  return scene;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance, LayerBits layer_mask) {
  const Vector3 unit = direction.Normalized();
  if (unit.SqrMagnitude() == 0) return false;
  return SceneOf(World::Current()).Raycast(origin, unit, hit, max_distance, layer_mask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float max_distance, LayerBits layer_mask) {
  return Raycast(ray.origin, ray.direction, hit, max_distance, layer_mask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float max_distance, LayerBits layer_mask) {
  // Runs the full nearest-hit search and drops the result, so it is no cheaper than asking for the
  // hit.
  RaycastHit hit;
  return Raycast(origin, direction, hit, max_distance, layer_mask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float max_distance,
                                            LayerBits layer_mask) {
  const Vector3 unit = direction.Normalized();
  if (unit.SqrMagnitude() == 0) return {};
  return SceneOf(World::Current()).RaycastAll(origin, unit, max_distance, layer_mask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float max_distance, LayerBits layer_mask) {
  return RaycastAll(ray.origin, ray.direction, max_distance, layer_mask);
}

Vector3 Physics::gravity() { return SceneOf(World::Current()).gravity; }

// Changes the current world only. The body step reads the value anew each time, so it counts from
// the next step on.
void Physics::SetGravity(Vector3 gravity) { SceneOf(World::Current()).gravity = gravity; }

void Physics::SendTrigger(Callback callback, GameObject& receiver, Collider& other) {
  if (receiver.IsDestroyed()) return;
  const auto components = receiver.components();  // handlers may add or remove components
  for (const auto& c : components) {
    // Checked just before each call, so a component that an earlier handler switched off is
    // skipped.
    if (!c->isActiveAndEnabled()) continue;
    Component& target = *c;
    switch (callback) {
      case Callback::Enter:
        // The name is passed as a callable, so the string is built only if the guard asks for it.
        // typeid on the reference gives the component's actual class.
        GuardedCallNamed([&] { return TypeName(typeid(target)) + ".OnTriggerEnter"; },
                         [&] { target.OnTriggerEnter(other); });
        break;
      case Callback::Stay:
        GuardedCallNamed([&] { return TypeName(typeid(target)) + ".OnTriggerStay"; },
                         [&] { target.OnTriggerStay(other); });
        break;
      case Callback::Exit:
        GuardedCallNamed([&] { return TypeName(typeid(target)) + ".OnTriggerExit"; },
                         [&] { target.OnTriggerExit(other); });
        break;
    }
  }
}

}  // namespace engine
