#pragma once
// Components: the behaviour attached to a game object.
//
// Lifecycle, in the order the engine calls it:
//   Awake      when the component is created on an active object, or when its object is
//              first activated; once.
//   OnEnable   after Awake, and whenever the component or its object is switched back on.
//   Start      once, in the frame's start pass before the component's first Update.
//   FixedUpdate / Update / LateUpdate   each physics step / frame / after the frame's tweens.
//   OnDisable  when switched off, and before OnDestroy.
//   OnDestroy  when the component or its object is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;
class Routine;
class RoutineHandle;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *game_object_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // A switched-off component gets no Update and no trigger callbacks.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent() const;

  // --- Named methods: timed calls, messages and animation events find them by name.
  void RegisterMethod(std::string name, std::function<void()> method);
  bool HasMethod(std::string_view name) const;
  // Calls a registered method inside the callback barrier; false when there is none.
  bool CallMethod(std::string_view name);

  // --- Timed calls by method name (game time, seconds).
  void Invoke(std::string_view method, float delay_seconds);
  void InvokeRepeating(std::string_view method, float delay_seconds, float repeat_seconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // --- Routines hosted on this component. A routine dies with its host, and when the
  // host's object is switched off.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Weak self reference of the exact type.
  template <class T>
  Ref<T> SelfAs() {
    return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
  }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&);
  virtual void OnTriggerExit(Collider&) {}

  // Tells the world that WantsUpdate may now answer true where it answered false.
  void WantsUpdateChanged();

 private:
  friend class World;
  friend class GameObject;
  friend class Physics;
  friend struct LifecycleAccess;

  // The phase calls and WantsUpdate: override them (protected or public) without calling
  // these base bodies, which are private so that no override can. A component takes part
  // only in the phases it overrides: the base's empty call marks the phase as skipped the
  // first time it runs, and the component leaves that phase's list.
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  // Whether this component wants Update/LateUpdate/FixedUpdate calls at all; lets the
  // frame skip components that only react to events. Asked as the component starts, is
  // switched on or its object activated, before each call, and at WantsUpdateChanged: a
  // component whose answer turns from false to true calls that. The base's answer is
  // always true, so once it has given it the world asks no more.
  virtual bool WantsUpdate() const;

  // Bits of the update phases, for the two sets below.
  static constexpr std::uint8_t kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4;

  GameObject* game_object_ = nullptr;  // owner; outlives the component's registration
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and no OnDisable since
  std::uint64_t order_ = 0;     // registration number in the world, from 1: the frame's order
  bool in_start_list_ = false;  // in the world's frame lists (phase_list.h)
  bool ignores_trigger_stay_ = false;  // its OnTriggerStay is the base's empty one: stays skip it
  std::uint8_t skipped_phases_ = 0;           // phases whose base call has run: it takes no part
  std::uint8_t in_phase_lists_ = 0;           // phases whose loop list it is in
  mutable bool always_wants_update_ = false;  // the base WantsUpdate has answered
  std::unordered_map<std::string, std::function<void()>> methods_;
};

}  // namespace engine
