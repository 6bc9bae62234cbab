#include "engine/ui/content_size_fitter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// The largest size the object's other UI components give; 0 when none gives one.
float Wanted(const GameObject& object, const UIBehaviour& self, bool horizontal, bool preferred) {
  float wanted = 0;
  for (const auto& behaviour : object.GetComponents<UIBehaviour>()) {
    if (behaviour.Get() == &self || !behaviour->isActiveAndEnabled()) continue;
    const float size = horizontal ? (preferred ? behaviour->preferredWidth() : behaviour->minWidth())
                                  : (preferred ? behaviour->preferredHeight() : behaviour->minHeight());
    wanted = std::max(wanted, size);
  }
  return wanted;
}
}  // namespace

void ContentSizeFitter::ApplyLayout() {
  RectTransform& rect = rectTransform();
  // Width first: a wrapped label's preferred height depends on it.
  if (horizontalFit != FitMode::Unconstrained)
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                   Wanted(gameObject(), *this, true, horizontalFit == FitMode::PreferredSize));
  if (verticalFit != FitMode::Unconstrained)
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                   Wanted(gameObject(), *this, false, verticalFit == FitMode::PreferredSize));
}

}  // namespace engine
