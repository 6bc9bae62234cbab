/*
 * Passes clicks to the onClick listeners while the button is interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
