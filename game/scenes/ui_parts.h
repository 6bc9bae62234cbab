#pragma once
// Small UI helpers for the screens and popups built as code.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ui_parts {

inline constexpr engine::Color kButtonGreen{0.25f, 0.72f, 0.3f};

// Anchors the rect to its parent's edges with no margin.
void Stretch(engine::RectTransform& rect);

struct LabelledButton {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> caption;
};

// A filled button of size (canvas units) at position (from the parent's centre) with a centred
// white caption; the click goes to the button, not the caption.
LabelledButton MakeLabelledButton(engine::World& world, std::string name, const engine::Ref<engine::GameObject>& parent,
                                  engine::Vector2 size, engine::Vector2 position, engine::Color fill, float fontSize,
                                  std::function<void()> onClick);

}  // namespace ui_parts
