#pragma once
// Parts of the small popups (settings, exit, rating, free coins): the dimmed root with its
// card, the title strip, dark lines of text on the card, push buttons that click, and the
// round close button on the card's corner.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/scenes/ui_parts.h"

// Canvas units.
struct SmallPopupLook {
  engine::Color backdrop{0, 0, 0, 0.6f};
  engine::Color ink{0.09f, 0.23f, 0.45f};  // text on the light card
  float stripInset = 24;                    // the title strip from the card's top and sides
  float stripHeight = 150;
  float stripFont = 80;
  float closeSide = 130;                    // the corner close button
  float closeIconSide = 70;
  float closeOverhang = 30;                 // how far it stands out of the card's corner
};
inline constexpr SmallPopupLook kSmallPopup{};

namespace small_popup {

// Makes the root a dimmed layer over the whole canvas that takes every tap, with the card
// "Card" (the opening scales it in) of the size in its middle; returns the card.
engine::Ref<engine::GameObject> Card(engine::GameObject& root, engine::Vector2 size);

// The title strip across the card's top; returns it (its label, when wanted, is TitleOn).
engine::Ref<engine::GameObject> Strip(const engine::Ref<engine::GameObject>& card);
engine::Ref<engine::Text> TitleOn(const engine::Ref<engine::GameObject>& strip);

// A line of dark text on the card, its centre `fromTop` below the card's top edge; wrapped
// onto more lines when `lines` > 1.
engine::Ref<engine::Text> CardText(const engine::Ref<engine::GameObject>& card, std::string name,
                                   engine::Vector2 size, float fromTop, float font, int lines = 1);

// A push button (see ui_parts::SpriteButton) whose click also plays the click sound.
ui_parts::LabelledButton ClickingButton(const engine::Ref<engine::GameObject>& parent, std::string name,
                                        const char* sprite, engine::Vector2 size, engine::Vector2 position,
                                        float fontSize, std::function<void()> onClick);

// The round red close button "Close" over the card's top-right corner.
engine::Ref<engine::Button> CornerClose(const engine::Ref<engine::GameObject>& card, std::function<void()> onClick);

}  // namespace small_popup
