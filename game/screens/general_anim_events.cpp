/*
 * Makes three actions on the component's own object callable by name, so that animation events can
 * trigger them.
 */
#include "game/screens/general_anim_events.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/animator.h"

void GeneralAnimEvents::Awake() {
  // The strings must match the event names in the animations exactly; renaming a method alone does
  // not change them.
  RegisterMethod("Disable_Animator_Component", [this] { Disable_Animator_Component(); });
  RegisterMethod("Disable_This_Object", [this] { Disable_This_Object(); });
  RegisterMethod("Destroy_This_Object", [this] { Destroy_This_Object(); });
}

void GeneralAnimEvents::Disable_Animator_Component() {
  if (auto animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

void GeneralAnimEvents::Disable_This_Object() { gameObject().SetActive(false); }

void GeneralAnimEvents::Destroy_This_Object() { gameObject().world().Destroy(gameObject()); }
