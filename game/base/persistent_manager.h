#pragma once
// The wake step shared by the persistent managers: the first one registers itself in
// its static slot, a later duplicate destroys its own object; both survive scene loads.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

// Returns true when self became the registered instance.
template <class T>
bool RegisterPersistentManager(engine::Ref<T>& slot, T& self) {
  const bool registered = !slot;
  if (registered)
    slot = self.template SelfAs<T>();
  else
    self.gameObject().world().DestroyImmediate(self.gameObject());  // no Start for a duplicate
  if (registered) self.gameObject().DontDestroyOnLoad();
  return registered;
}
