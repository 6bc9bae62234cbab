#pragma once
// The opening of a popup built as code: its card (the root's child "Card") scales in with a
// slight overshoot, played by an animator on the popup's root.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/animation.h"
#include "engine/ui/animator.h"

struct PopupOpeningDef {
  float seconds = 0.35f;    // length of the scale-in
  float startScale = 0.6f;  // the card's scale when the popup appears
  float pulseSeconds = 1.0f;  // one beat of a button highlight
  float pulseGrowth = 0.06f;  // how much bigger a highlighted button gets at its beat's top
};
inline constexpr PopupOpeningDef kPopupOpening{};

// Adds the opening to the popup's root; endEvent, when given, is sent to the root's components
// as the card reaches full size.
engine::Ref<engine::Animator> AddPopupOpening(engine::GameObject& root, const std::string& endEvent = {});
// A looping beat of the object's scale, played when asked.
engine::Ref<engine::Animation> AddButtonHighlight(engine::GameObject& button);
