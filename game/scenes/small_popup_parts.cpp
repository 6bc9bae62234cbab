/*
 * Shared pieces for the small popups, so that they have the same strip, margins, text colour and
 * button behaviour. A popup makes its card first, then hangs the strip, texts and buttons on it.
 * Sizes common to them come from kSmallPopup, and the generic building is left to ui_parts.
 */
#include "game/scenes/small_popup_parts.h"

#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/button_sound.h"

namespace small_popup {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

Ref<GameObject> Card(GameObject& root, Vector2 size) {
  return ui_parts::CardOnBackdrop(root, size, kSmallPopup.backdrop).card;
}

Ref<GameObject> Strip(const Ref<GameObject>& card) {
  // Reads the width from the card's sizeDelta, so the card must have its size before the strip is
  // made.
  const float width = engine::RectTransform::Of(*card).sizeDelta.x - 2 * kSmallPopup.stripInset;
  auto strip = ui_parts::Pinned(card, "Header", ui_parts::Edge::Top, 0,
                                kSmallPopup.stripInset + kSmallPopup.stripHeight / 2,
                                {width, kSmallPopup.stripHeight});
  ui_parts::SlicedPicture(*strip, "PanelDark");
  return strip;
}

// The side margin equals the part of CornerClose's button that lies inside the card. The strip
// starts stripInset further in, so the title clears the button by that much.
Ref<engine::Text> TitleOn(const Ref<GameObject>& strip) {
  // Room for the corner button on the right, the same on the left to stay centred.
  return ui_parts::Label(strip, kSmallPopup.stripFont, {kSmallPopup.closeSide - kSmallPopup.closeOverhang, 12});
}

Ref<engine::Text> CardText(const Ref<GameObject>& card, std::string name, Vector2 size, float fromTop, float font,
                           int lines) {
  auto label = ui_parts::CardLine(card, std::move(name), size, fromTop, font, kSmallPopup.ink);
  // The line count only switches wrapping on; it does not limit how many lines appear.
  if (lines > 1) label->wrap = true;
  return label;
}

ui_parts::LabelledButton ClickingButton(const Ref<GameObject>& parent, std::string name, const char* sprite,
                                        Vector2 size, Vector2 position, float fontSize,
                                        std::function<void()> onClick) {
  auto button = ui_parts::SpriteButton(parent, std::move(name), sprite, size, position, fontSize, std::move(onClick));
  // The sound goes on the button's own object, and the caller still gets the whole result,
  // including the caption.
  button.button->gameObject().AddComponent<ButtonSound>();
  return button;
}

Ref<engine::Button> CornerClose(const Ref<GameObject>& card, std::function<void()> onClick) {
  auto close = ui_parts::Box(card, "Close", {kSmallPopup.closeSide, kSmallPopup.closeSide});
  auto& rect = engine::RectTransform::Of(*close);
  // Anchored to the card's upper-right corner, so the button follows it whatever the card's size.
  rect.anchorMin = rect.anchorMax = {1, 1};
  // For instance, a side of 100 with an overhang of 20 puts the centre 30 inside both edges,
  // leaving 20 outside.
  const float in = kSmallPopup.closeSide / 2 - kSmallPopup.closeOverhang;  // centre in from the corner
  rect.anchoredPosition = {-in, -in};
  return ui_parts::RoundIconButton(close, "RoundRed", "IconClose", kSmallPopup.closeIconSide, std::move(onClick));
}

}  // namespace small_popup
