/*
 * Builds UI objects in steps: scene_parts::Object makes a child in the parent's world, the rect
 * helpers place it, and Picture, SlicedPicture or Label puts a graphic on it that ignores clicks.
 * MakeClickable then turns clicks back on for a button's face alone, so it has to run after the
 * face is made. The larger builders combine these steps and return the parts a caller may still
 * want to change, such as a caption or a backdrop.
 */
#include "game/scenes/ui_parts.h"

#include "engine/ui/sprite_library.h"
#include "game/scenes/scene_parts.h"

namespace ui_parts {

using engine::Ref;

// With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
// zero means the same size. The anchored position is not reset, so a rect that was moved before
// keeps its shift.
void Stretch(engine::RectTransform& rect) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
}

Ref<engine::GameObject> Layer(const Ref<engine::GameObject>& parent, std::string name, bool active) {
  auto layer = scene_parts::Object(parent->world(), std::move(name), parent, active);
  Stretch(engine::RectTransform::Of(*layer));
  return layer;
}

Ref<engine::GameObject> Box(const Ref<engine::GameObject>& parent, std::string name, engine::Vector2 size,
                            engine::Vector2 position, bool active) {
  auto object = scene_parts::Object(parent->world(), std::move(name), parent, active);
  auto& rect = engine::RectTransform::Of(*object);
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return object;
}

Ref<engine::GameObject> Pinned(const Ref<engine::GameObject>& parent, std::string name, Edge edge, float x,
                               float inset, engine::Vector2 size) {
  auto object = scene_parts::Object(parent->world(), std::move(name), parent);
  auto& rect = engine::RectTransform::Of(*object);
  const float edgeY = edge == Edge::Top ? 1.0f : 0.0f;
  // Both anchors share one point, so sizeDelta below is the rectangle's own size and doesn't
  // follow the parent's.
  rect.anchorMin = rect.anchorMax = {0.5f, edgeY};
  rect.sizeDelta = size;
  // y grows upwards, so moving inwards is negative from the top and positive from the bottom: an
  // inset of 20 gives -20 or 20.
  rect.anchoredPosition = {x, edge == Edge::Top ? -inset : inset};
  return object;
}

Ref<engine::Image> Picture(engine::GameObject& object, const char* sprite, engine::Color tint) {
  auto image = object.AddComponent<engine::Image>();
  image->sprite = engine::SpriteLibrary::Of(object.world()).Get(sprite);
  image->color = tint;
  // A decoration that took clicks would block the button or backdrop under it; MakeClickable turns
  // this back on for a face.
  image->raycastTarget = false;
  return image;
}

Ref<engine::Image> SlicedPicture(engine::GameObject& object, const char* sprite, engine::Color tint) {
  auto image = Picture(object, sprite, tint);
  image->type = engine::Image::Type::Sliced;
  return image;
}

PopupCard CardOnBackdrop(engine::GameObject& root, engine::Vector2 size, engine::Color backdrop,
                         engine::Vector2 position) {
  Stretch(engine::RectTransform::Of(root));
  // Added directly and not through Picture, which would turn raycastTarget off and let taps
  // through to the screen below.
  auto shade = root.AddComponent<engine::Image>();
  shade->color = backdrop;
  // The card is a child of the root, so a caller can scale or move it without touching the
  // backdrop.
  auto card = Box(root.SelfRef(), "Card", size, position);
  SlicedPicture(*card, "Panel");
  return {card, shade};
}

Ref<engine::Image> CardHeader(const Ref<engine::GameObject>& card, const char* sprite, engine::Vector2 size,
                              float fromTop) {
  auto header = Pinned(card, "Header", Edge::Top, 0, fromTop, size);
  return Picture(*header, sprite);
}

Ref<engine::Text> CardLine(const Ref<engine::GameObject>& card, std::string name, engine::Vector2 size,
                           float fromTop, float fontSize, engine::Color colour) {
  auto line = Pinned(card, std::move(name), Edge::Top, 0, fromTop, size);
  // The zero inset replaces Label's default margin, so the text gets the whole of size.
  auto label = Label(line, fontSize, {0, 0});
  // Label sets white, so the colour has to be set after it.
  label->color = colour;
  return label;
}

Ref<engine::Text> Label(const Ref<engine::GameObject>& parent, float fontSize, engine::Vector2 inset,
                        std::string name) {
  auto object = scene_parts::Object(parent->world(), std::move(name), parent);
  auto& rect = engine::RectTransform::Of(*object);
  Stretch(rect);
  // Has to follow Stretch, which clears sizeDelta. The inset counts twice, once for each side:
  // {36, 14} in a 520 by 160 parent leaves 448 by 132 for the text.
  rect.sizeDelta = {-2 * inset.x, -2 * inset.y};
  auto label = object->AddComponent<engine::Text>();
  label->font = {kBoldFont};
  label->color = engine::Color::White();
  label->alignment = engine::Alignment::MiddleCenter;
  // The text stays on one line and shrinks to fit: a fontSize of 90 may go down to 45. A caller
  // that wants several lines turns wrap on afterwards.
  label->wrap = false;
  label->autoSize = true;
  label->fontSizeMax = fontSize;
  label->fontSizeMin = fontSize / 2;
  label->raycastTarget = false;
  return label;
}

namespace {
// The face is both the area that takes the click and the graphic the button drives, so it should
// cover the whole button. The handler is moved into the button's listener.
Ref<engine::Button> MakeClickable(engine::GameObject& object, const Ref<engine::Image>& face,
                                  std::function<void()> onClick) {
  face->raycastTarget = true;
  auto button = object.AddComponent<engine::Button>();
  button->targetGraphic = face->SelfAs<engine::Graphic>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}
}  // namespace

LabelledButton MakeLabelledButton(engine::World& world, std::string name, const Ref<engine::GameObject>& parent,
                                  engine::Vector2 size, engine::Vector2 position, engine::Color fill, float fontSize,
                                  std::function<void()> onClick) {
  auto object = scene_parts::Object(world, std::move(name), parent);
  auto& rect = engine::RectTransform::Of(*object);
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  // A plain filled rectangle: no sprite is set, and MakeClickable below makes it the click area.
  auto picture = object->AddComponent<engine::Image>();
  picture->color = fill;
  auto button = MakeClickable(*object, picture, std::move(onClick));

  auto caption = scene_parts::Object(world, "Text", object);
  Stretch(engine::RectTransform::Of(*caption));
  auto label = caption->AddComponent<engine::Text>();
  // One fixed size, where Label would shrink the text, so the caller has to choose a size at which
  // the caption fits.
  label->fontSize = fontSize;
  label->color = engine::Color::White();
  label->alignment = engine::Alignment::MiddleCenter;
  label->raycastTarget = false;
  return {button, label};
}

LabelledButton SpriteButton(const Ref<engine::GameObject>& parent, std::string name, const char* sprite,
                            engine::Vector2 size, engine::Vector2 position, float fontSize,
                            std::function<void()> onClick) {
  auto object = Box(parent, std::move(name), size, position);
  auto face = SlicedPicture(*object, sprite);
  auto button = MakeClickable(*object, face, std::move(onClick));
  // The wide side margin keeps the caption off the sprite's rounded ends.
  return {button, Label(object, fontSize, {36, 14})};
}

Ref<engine::Button> RoundIconButton(const Ref<engine::GameObject>& object, const char* round, const char* icon,
                                    float iconSide, std::function<void()> onClick) {
  auto face = Picture(*object, round);
  auto button = MakeClickable(*object, face, std::move(onClick));
  // The icon is a child of the round face and takes no clicks itself, so a tap on it reaches the
  // button.
  auto symbol = scene_parts::Object(object->world(), "Icon", object);
  auto& rect = engine::RectTransform::Of(*symbol);
  rect.sizeDelta = {iconSide, iconSide};
  // An iconSide of 84 raises the icon by about 5 units.
  rect.anchoredPosition = {0, iconSide * 0.06f};  // the round face's light part sits a little high
  Picture(*symbol, icon);
  return button;
}

}  // namespace ui_parts
