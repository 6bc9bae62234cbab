/*
 * Assembles the rating popup from the shared popup parts and gives its manager the texts and
 * buttons it works with. The manager is added first because the button handlers are bound to it.
 * Positions in the layout are measured from the card's edges, and the builder converts them to
 * offsets from the card's centre, with y growing upwards.
 */
#include "game/scenes/rate_us_popup_template.h"

#include <string>

#include "game/scenes/popup_opening.h"
#include "game/scenes/small_popup_parts.h"
#include "game/screens/coin_show_hide.h"
#include "game/screens/rate_us_popup_manager.h"

namespace {
using engine::GameObject;
using engine::Vector2;

// Canvas units; "from the top" is from the card's top edge to an element's centre.
struct RateUsPopupLayout {
  Vector2 cardSize{860, 920};
  int stars = 5;
  float starSide = 120;
  // Stars 120 wide leave gaps of 15, and the row of five is 4 * 135 + 120 = 660 wide, inside the
  // card's 860.
  float starSpacing = 135;     // between star centres
  float starsFromTop = 300;
  Vector2 requestSize{760, 220};
  float requestFromTop = 500;
  float requestFont = 64;
  Vector2 buttonSize{340, 150};
  // With a width of 340 each button covers 25 to 365 from the middle, leaving a gap of 50 between
  // them and 65 to the card's edge.
  float buttonX = 195;         // Close left of the middle, Rate right of it
  float buttonFromBottom = 140;
  float buttonFont = 72;
};
constexpr RateUsPopupLayout kLayout;

void BuildRateUsPopup(GameObject& root) {
  auto popup = root.AddComponent<RateUsPopupManager>();
  root.AddComponent<CoinShowHide>();
  auto card = small_popup::Card(root, kLayout.cardSize);
  popup->HeaderText = small_popup::TitleOn(small_popup::Strip(card));

  const float starsY = kLayout.cardSize.y / 2 - kLayout.starsFromTop;
  for (int i = 0; i < kLayout.stars; ++i) {
    // Centres the row for any number of stars: five give -270, -135, 0, 135 and 270. The division
    // must stay in floating point, or an even count would sit off centre.
    const float x = (i - (kLayout.stars - 1) / 2.0f) * kLayout.starSpacing;
    auto star = ui_parts::Box(card, "Star" + std::to_string(i + 1), {kLayout.starSide, kLayout.starSide}, {x, starsY});
    ui_parts::Picture(*star, "IconStar");
  }
  popup->DescriptionText =
      small_popup::CardText(card, "Description", kLayout.requestSize, kLayout.requestFromTop, kLayout.requestFont, 2);

  // Measured up from the card's bottom edge: -460 + 140 = -320.
  const float y = -kLayout.cardSize.y / 2 + kLayout.buttonFromBottom;
  popup->CloseButton = small_popup::ClickingButton(card, "Close", "ButtonBlue", kLayout.buttonSize,
                                                   {-kLayout.buttonX, y}, kLayout.buttonFont,
                                                   ui_parts::On(popup, &RateUsPopupManager::Close_Popup_Click))
                           .button;
  popup->RateButton = small_popup::ClickingButton(card, "Rate", "ButtonGreen", kLayout.buttonSize,
                                                  {kLayout.buttonX, y}, kLayout.buttonFont,
                                                  ui_parts::On(popup, &RateUsPopupManager::Rate_Us_Button_Click))
                          .button;
  // Must follow the building of the card, since it looks the card up by name to set the starting
  // scale.
  AddPopupOpening(root);
}
}  // namespace

std::shared_ptr<engine::Template> RateUsPopUpTemplate() {
  return std::make_shared<engine::Template>("RateUsPopUp", BuildRateUsPopup);
}
