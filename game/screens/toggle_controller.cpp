/*
 * Turns the toggle's state into a knob slide followed by a picture change. Start works out the two
 * rest places, finds the toggle, slides to its current state and then listens for changes.
 */
#include "game/screens/toggle_controller.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/tween/ui_tween.h"

void ToggleController::SetParts(engine::Ref<engine::RectTransform> knob, engine::Ref<engine::Image> background,
                                engine::Sprite offSprite, engine::Sprite onSprite) {
  toggleIconRect = std::move(knob);
  toggleBgImage = std::move(background);
  defaultBgSprite = std::move(offSprite);
  onBgSprite = std::move(onSprite);
}

void ToggleController::Start() {
  if (toggleIconRect) {
    // The template may leave the knob on either side: an x of -30 or 30 gives rest places -30 and
    // 30.
    const float x = std::abs(toggleIconRect->anchoredPosition.x);
    leftPosIcon = -x;
    rightPosIcon = x;
  }
  _toggle = gameObject().GetComponent<engine::Toggle>();
  Move_Toggle_Anime();
  if (_toggle) {
    auto self = SelfAs<ToggleController>();
    _toggle->onValueChanged.AddListener([self](bool) {
      if (self) self->Move_Toggle_Anime();
    });
  }
}

void ToggleController::Move_Toggle_Anime() {
  // Before Start has found the toggle, a call from outside ends here; Start then slides to the
  // current state itself.
  if (!toggleIconRect || !_toggle) return;
  const bool on = _toggle->isOn();
  move_.Kill();  // a new change overrides a slide still under way
  auto self = SelfAs<ToggleController>();
  move_ = engine::UiTween::AnchorPos(*toggleIconRect, {on ? rightPosIcon : leftPosIcon, 0}, kDef.moveSeconds)
              .SetEase(kDef.moveEase)
              .OnComplete([self, on] {
                // The state was captured when the slide began, so the picture matches the side
                // this slide went to.
                if (!self || !self->toggleBgImage) return;
                self->toggleBgImage->sprite = on ? self->onBgSprite : self->defaultBgSprite;
              });
}
