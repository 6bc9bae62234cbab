/*
 * Gives a UI component its object's rectangle, making sure on waking that there is one.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& UIBehaviour::rectTransform() const { return RectTransform::Of(gameObject()); }

void UIBehaviour::Awake() { RectTransform::Of(gameObject()); }

}  // namespace engine
