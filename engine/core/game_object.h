#pragma once
// Game objects: a node of a scene's tree with a transform, a name, a tag, a layer,
// an active flag and components. Children are owned by their parent, roots by their scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Transform;
class World;

class GameObject : public Object {
 public:
  ~GameObject() override;

  // --- Identity
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // The scene the object belongs to (its root's scene), as a handle of the world.
  int sceneHandle() const;

  // --- Activation
  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_chain_ && !IsDestroyed(); }
  void SetActive(bool active);
  // Marks the object (whose root is moved into the persistent scene) to survive scene loads.
  void DontDestroyOnLoad();

  // --- Transform and hierarchy
  Transform& transform() const { return *transform_; }
  Ref<GameObject> SelfRef() { return Ref<GameObject>(std::static_pointer_cast<GameObject>(shared_from_this())); }

  // --- Components
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    Attach(component);
    return Ref<T>(component);
  }
  // (Casts the plain pointer first: no reference count changes for the components passed over.
  // What a type found is kept until the component list changes, so asking again skips the casts.)
  template <class T>
  Ref<T> GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& lookup : lookups_) {
      if (lookup.type != type) continue;
      if (lookup.index == kNone) return {};
      if (components_[lookup.index]->IsDestroyed()) break;  // the list is about to change; look afresh
      return *static_cast<const Ref<T>*>(lookup.found.get());
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
      const auto& c = components_[i];
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !typed->IsDestroyed()) {
        auto found = std::make_shared<Ref<T>>(std::shared_ptr<T>(c, typed));
        Ref<T> ref = *found;
        Remember(type, i, std::move(found));
        return ref;
      }
    }
    Remember(type, kNone, nullptr);
    return {};
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> found;
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !typed->IsDestroyed())
        found.emplace_back(std::shared_ptr<T>(c, typed));
    return found;
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool include_inactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // --- Messages: calls the named method on every component that registered it.
  // Returns whether any component received it.
  bool SendMessage(std::string_view method);

  World& world() const { return *world_; }

  // Change counter for caches of a subtree (the UI layout): grows whenever this object or
  // one under it is added, removed, reordered, switched on or off, or gains or loses a
  // component. Values are unique across worlds.
  std::uint64_t treeStamp() const { return tree_stamp_; }
  // The newest tree stamp of any object: unchanged means no tree anywhere has changed.
  static std::uint64_t TreeStampNow() { return tree_stamp_now_; }
  // Marks this object and its ancestors changed (see treeStamp).
  void TouchTree();

 protected:
  GameObject(World& world, std::string name);

 private:
  friend class World;
  friend class Transform;
  void Attach(const std::shared_ptr<Component>& component);
  // The GetComponent results kept for the current component list.
  struct Lookup {
    const std::type_info* type;
    std::size_t index;            // in components_, or kNone
    std::shared_ptr<void> found;  // a Ref<type> to it: copying it changes only the weak count
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  void Remember(const std::type_info* type, std::size_t index, std::shared_ptr<void> found) const;
  void ForgetLookups() { lookups_.clear(); }
  mutable std::vector<Lookup> lookups_;

  World* world_;  // the world outlives every object it holds
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_chain_ = true;  // active_self_ of this object and of every ancestor (World keeps it)
  int scene_handle_ = 0;  // meaningful on roots only
  std::uint64_t tree_stamp_ = 0;
  static inline std::uint64_t tree_stamp_now_ = 0;
  Transform* transform_ = nullptr;  // components_[0]
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
