/*
 * Registers its method under the name the animation event uses; that call destroys the whole toast
 * object.
 */
#include "game/screens/toast_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

void ToastManager::Awake() { RegisterMethod("Complete_Toast_Animation", [this] { Complete_Toast_Animation(); }); }

void ToastManager::Complete_Toast_Animation() { gameObject().world().Destroy(gameObject()); }
