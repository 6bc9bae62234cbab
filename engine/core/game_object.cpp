/*
 * Keeps a game object's own state, meaning its active flag, component list and change stamp, and
 * leaves acting on changes to the world. SetActive and Attach update that state and stamp the tree
 * before they notify the world. The scene and the stamps are worked out by climbing the
 * transform's parents.
 */
#include "engine/core/game_object.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

int GameObject::sceneHandle() const {
  const Transform* t = transform_;
  while (t && t->parent()) t = t->parent();
  return t ? t->gameObject().scene_handle_ : scene_handle_;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  const Transform* parent = transform_->parent();
  // Under an inactive parent the flag changes but the effective state does not, so nothing is
  // propagated.
  const bool parent_active = !parent || parent->gameObject().activeInHierarchy();
  active_self_ = active;
  TouchTree();
  world_->RefreshActiveChain(*this);
  if (parent_active && !IsDestroyed()) world_->PropagateActivation(*this, active);
}

void GameObject::DontDestroyOnLoad() { world_->DontDestroyOnLoad(*this); }

void GameObject::Attach(const std::shared_ptr<Component>& component) {
  component->game_object_ = this;
  components_.push_back(component);
  // A remembered miss could be a hit now.
  ForgetLookups();
  if (!transform_) transform_ = dynamic_cast<Transform*>(component.get());
  TouchTree();
  world_->OnComponentAttached(component);
}

void GameObject::Remember(const std::type_info* type, std::size_t index, std::shared_ptr<void> found) const {
  for (Lookup& lookup : lookups_)
    if (lookup.type == type) {
      lookup.index = index;
      lookup.found = std::move(found);
      return;
    }
  lookups_.push_back({type, index, std::move(found)});
}

void GameObject::TouchTree() {
  // One counter serves all objects: 7 becomes 8 here and on each ancestor, while siblings and
  // children keep their stamps.
  const std::uint64_t stamp = ++tree_stamp_now_;
  tree_stamp_ = stamp;
  if (!transform_) return;
  for (const Transform* t = transform_->parent(); t; t = t->parent()) t->gameObject().tree_stamp_ = stamp;
}

bool GameObject::SendMessage(std::string_view method) {
  bool received = false;
  // The copy keeps the components alive and the loop valid if a method changes the component list.
  const auto snapshot = components_;
  for (const auto& component : snapshot) {
    if (component->IsDestroyed() || !component->HasMethod(method)) continue;
    received = true;
    component->CallMethod(method);
  }
  return received;
}

}  // namespace engine
