/*
 * Connects a component to its world: object queries, invokes and routines are forwarded through
 * the owning game object, so they need one to be set. The base bodies of the frame callbacks
 * record that they were reached, which tells a component without its own handler from one that has
 * it. Methods registered by name are kept in a table for CallMethod.
 */
#include "engine/core/component.h"

#include "engine/core/callback_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const { return game_object_->transform(); }
const std::string& Component::name() const { return game_object_->name(); }
const std::string& Component::tag() const { return game_object_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return game_object_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  // The world is told only of real changes, and after the flag is set, so it reads the new value.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  game_object_->world().OnComponentEnabledChanged(*this);
}

// An override that calls this base body sets the bit too.
void Component::Update() { skipped_phases_ |= kUpdateBit; }
void Component::LateUpdate() { skipped_phases_ |= kLateUpdateBit; }
void Component::FixedUpdate() { skipped_phases_ |= kFixedUpdateBit; }

// A component that keeps this body has no stay handler; the first stay tells the sender so.
void Component::OnTriggerStay(Collider&) { ignores_trigger_stay_ = true; }

bool Component::WantsUpdate() const {
  always_wants_update_ = true;
  return true;
}

void Component::WantsUpdateChanged() {
  // Without a game object there is no world whose lists need refreshing.
  if (game_object_) game_object_->world().RefreshFrameLists(*this);
}

bool Component::isActiveAndEnabled() const {
  // The order matters: the game object is read only when the component is enabled and not
  // destroyed.
  return enabled_ && !IsDestroyed() && game_object_->activeInHierarchy();
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
  // A second registration under the same name replaces the first.
  methods_[std::move(name)] = std::move(method);
}

bool Component::HasMethod(std::string_view name) const { return methods_.contains(std::string(name)); }

bool Component::CallMethod(std::string_view name) {
  auto it = methods_.find(std::string(name));
  if (it == methods_.end()) return false;
  auto method = it->second;  // the method may re-register itself
  // The result says that the method was found, not that it succeeded: an exception is logged and
  // true is still returned.
  GuardedCallNamed([&] { return TypeName(typeid(*this)) + "." + std::string(name); }, method);
  return true;
}

void Component::Invoke(std::string_view method, float delay_seconds) {
  game_object_->world().scheduler().Invoke(*this, std::string(method), delay_seconds, 0);
}

void Component::InvokeRepeating(std::string_view method, float delay_seconds, float repeat_seconds) {
  // A zero or negative period becomes 0, the value Invoke passes, so -1 acts like a plain Invoke
  // while 0.5 is kept.
  game_object_->world().scheduler().Invoke(*this, std::string(method), delay_seconds,
                                           repeat_seconds > 0 ? repeat_seconds : 0);
}

void Component::CancelInvoke() { game_object_->world().scheduler().CancelInvoke(*this); }
void Component::CancelInvoke(std::string_view method) { game_object_->world().scheduler().CancelInvoke(*this, method); }
bool Component::IsInvoking() const { return game_object_->world().scheduler().IsInvoking(*this); }
bool Component::IsInvoking(std::string_view method) const {
  return game_object_->world().scheduler().IsInvoking(*this, method);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return game_object_->world().scheduler().Start(*this, std::move(routine));
}
void Component::StopRoutine(const RoutineHandle& handle) { game_object_->world().scheduler().Stop(handle); }
void Component::StopAllRoutines() { game_object_->world().scheduler().StopAll(*this); }

}  // namespace engine
