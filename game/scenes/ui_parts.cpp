#include "game/scenes/ui_parts.h"

#include "engine/ui/image.h"
#include "game/scenes/scene_parts.h"

namespace ui_parts {

void Stretch(engine::RectTransform& rect) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
}

LabelledButton MakeLabelledButton(engine::World& world, std::string name, const engine::Ref<engine::GameObject>& parent,
                                  engine::Vector2 size, engine::Vector2 position, engine::Color fill, float fontSize,
                                  std::function<void()> onClick) {
  auto object = scene_parts::Object(world, std::move(name), parent);
  auto& rect = engine::RectTransform::Of(*object);
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  auto picture = object->AddComponent<engine::Image>();
  picture->color = fill;
  auto button = object->AddComponent<engine::Button>();
  button->targetGraphic = picture->SelfAs<engine::Graphic>();
  button->onClick.AddListener(std::move(onClick));

  auto caption = scene_parts::Object(world, "Text", object);
  Stretch(engine::RectTransform::Of(*caption));
  auto label = caption->AddComponent<engine::Text>();
  label->fontSize = fontSize;
  label->color = engine::Color::White();
  label->alignment = engine::Alignment::MiddleCenter;
  label->raycastTarget = false;
  return {button, label};
}

}  // namespace ui_parts
