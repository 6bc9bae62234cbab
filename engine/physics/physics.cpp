#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/callback_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"

namespace engine {

namespace {

// The last world asked about and its physics: queries come many to a frame. A world made
// where an ended one stood is not taken for it: the old physics counted itself ended.
struct LastScene {
  const World* world = nullptr;
  PhysicsScene* scene = nullptr;
  std::uint64_t ended = 0;
};
thread_local LastScene last_scene;

[[gnu::noinline]] PhysicsScene& FindScene(World& world, std::uint64_t ended) {
  PhysicsScene& scene = world.EnsureService<PhysicsScene>(world);
  last_scene = {&world, &scene, ended};
  return scene;
}

}  // namespace

PhysicsScene& Physics::SceneOf(World& world) {
  const std::uint64_t ended = PhysicsScene::endedCount();
  if (last_scene.world == &world && last_scene.ended == ended) return *last_scene.scene;
  return FindScene(world, ended);
}

namespace {

// The direction of unit length, as Vector3::Normalized gives it; zero for directions too
// short to have one.
inline Vector3 Unit(Vector3 direction) {
  if (direction.SqrMagnitude() == 1.0f) return direction;  // the length is exactly 1 already
  return direction.Normalized();
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance, LayerBits layer_mask) {
  const Vector3 unit = Unit(direction);
  if (unit == Vector3::Zero()) return false;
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
  const Vector3 unit = Unit(direction);
  if (unit == Vector3::Zero()) return {};
  return SceneOf(World::Current()).RaycastAll(origin, unit, max_distance, layer_mask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float max_distance, LayerBits layer_mask) {
  return RaycastAll(ray.origin, ray.direction, max_distance, layer_mask);
}

Vector3 Physics::gravity() { return SceneOf(World::Current()).gravity; }

// Changes the current world only. The body step reads the value anew each time, so it counts from
// the next step on.
void Physics::SetGravity(Vector3 gravity) { SceneOf(World::Current()).gravity = gravity; }

bool Physics::TakesNoStays(const GameObject& receiver) {
  const auto& components = receiver.components();
  return std::all_of(components.begin(), components.end(), [](const auto& c) { return c->ignores_trigger_stay_; });
}

void Physics::SendTrigger(Callback callback, GameObject& receiver, Collider& other) {
  if (receiver.IsDestroyed()) return;
  const auto deliver = [callback, &other](Component& target) {
    switch (callback) {
      case Callback::Enter:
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
  };
  // Handlers may add or remove components: the components listed at the start receive it,
  // each only while it is still on the object (one taken off is destroyed, so it would not
  // receive it anyway). Destroyed objects and components stay in memory until the frame
  // ends, so the addresses noted stay valid meanwhile.
  constexpr std::size_t kFew = 16;
  const auto& live = receiver.components();
  if (live.size() > kFew) {
    const auto components = live;
    for (const auto& c : components)
      if (!(callback == Callback::Stay && c->ignores_trigger_stay_) && c->isActiveAndEnabled()) deliver(*c);
    return;
  }
  Component* listed[kFew];
  const std::size_t count = live.size();
  for (std::size_t k = 0; k < count; ++k) listed[k] = live[k].get();
  const std::uint64_t stamp = receiver.treeStamp();
  for (std::size_t k = 0; k < count; ++k) {
    Component* c = listed[k];
    if (callback == Callback::Stay && c->ignores_trigger_stay_) continue;  // nothing would happen
    if (receiver.treeStamp() != stamp &&
        std::none_of(live.begin(), live.end(), [c](const auto& on) { return on.get() == c; }))
      continue;
    if (c->isActiveAndEnabled()) deliver(*c);
  }
}

}  // namespace engine
