/*
 * Connects clip-playing components to the frame loop: enabling one registers it with a per-world
 * system, created on first need, whose phase hook advances the registered hosts. The list holds
 * Refs, so a destroyed host is skipped and its entry dropped at the next registration change.
 */
#include "engine/ui/animation_host.h"

#include <algorithm>

#include "engine/core/callback_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

void AnimationHost::OnEnable() {
  World& world = gameObject().world();
  world.EnsureService<AnimationSystem>(world).Register(*this);
}

void AnimationHost::OnDisable() {
  if (auto* system = gameObject().world().GetService<AnimationSystem>()) system->Unregister(*this);
}

AnimationSystem::AnimationSystem(World& world) {
  World* w = &world;
  world.AddPhaseHook(FramePhase::Animators, [this, w] { AdvanceAll(w->deltaTime(), w->unscaledDeltaTime()); });
}

void AnimationSystem::Register(AnimationHost& host) {
  // Removing first keeps a host from being listed, and advanced, twice.
  Unregister(host);
  hosts_.push_back(host.SelfAs<AnimationHost>());
}

void AnimationSystem::Unregister(AnimationHost& host) {
  std::erase_if(hosts_, [&](const Ref<AnimationHost>& h) { return !h || h.Get() == &host; });
}

void AnimationSystem::AdvanceAll(float scaled_seconds, float unscaled_seconds) {
  // A copy, because an Advance can enable or disable hosts and so change hosts_ during the loop.
  const auto snapshot = hosts_;
  for (const auto& ref : snapshot)
    if (auto* host = ref.Get(); host && host->isActiveAndEnabled())
      GuardedCall(TypeName(typeid(*host)) + ".Advance", [&] { host->Advance(scaled_seconds, unscaled_seconds); });
}

}  // namespace engine
