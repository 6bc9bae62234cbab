#pragma once
// On a switch of the settings popup: slides the knob to the side the toggle shows and, once
// there, changes the track picture. The knob's x in the template gives both rest places.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"

struct ToggleControllerDef {
  float moveSeconds = 0.2f;  // knob slide from one side to the other, game seconds
  engine::Ease moveEase = engine::Ease::Linear;
};

class ToggleController : public engine::Component {
 public:
  static constexpr ToggleControllerDef kDef{};

  // Set by the template: the knob, the track and the track's pictures when off and when on.
  void SetParts(engine::Ref<engine::RectTransform> knob, engine::Ref<engine::Image> background,
                engine::Sprite offSprite, engine::Sprite onSprite);

  // Slides the knob to the toggle's side; the track picture follows when the slide ends.
  void Move_Toggle_Anime();

  // Knob x when off and when on (canvas units); both 0 until the controller has started.
  float leftPosition() const { return leftPosIcon; }
  float rightPosition() const { return rightPosIcon; }

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Ref<engine::RectTransform> toggleIconRect;
  engine::Ref<engine::Image> toggleBgImage;
  engine::Sprite defaultBgSprite, onBgSprite;
  engine::Ref<engine::Toggle> _toggle;
  float leftPosIcon = 0, rightPosIcon = 0;

  engine::Tween move_;  // the slide under way, if any
};
