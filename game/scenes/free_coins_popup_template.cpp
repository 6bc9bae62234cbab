/*
 * Builds the free-coins popup in code and hands the builder out as a named template.
 * FreeCoinsPopupManager goes on the root first, since the close and grant buttons call its methods
 * and its header and infoText fields are filled from the parts built below. No amount is written
 * here; the manager only receives the label.
 */
#include "game/scenes/free_coins_popup_template.h"

#include "game/scenes/popup_opening.h"
#include "game/scenes/small_popup_parts.h"
#include "game/screens/coin_show_hide.h"
#include "game/screens/free_coins_popup_manager.h"

namespace {
using engine::GameObject;
using engine::Vector2;

// Canvas units; "from the top" is from the card's top edge to an element's centre.
struct FreeCoinsPopupLayout {
  Vector2 cardSize{860, 820};
  float coinSide = 240;
  float coinFromTop = 360;
  Vector2 buttonSize{620, 170};
  float buttonFromBottom = 150;
  float buttonFont = 78;
};
constexpr FreeCoinsPopupLayout kLayout;

void BuildFreeCoinsPopup(GameObject& root) {
  auto popup = root.AddComponent<FreeCoinsPopupManager>();
  root.AddComponent<CoinShowHide>();  // the coins fly into the counter
  auto card = small_popup::Card(root, kLayout.cardSize);
  popup->header = small_popup::TitleOn(small_popup::Strip(card));
  small_popup::CornerClose(card, ui_parts::On(popup, &FreeCoinsPopupManager::Close_Popup_Button_Click));

  // The coin's centre is at 820 / 2 - 360 = 50 above the card's middle.
  auto coin = ui_parts::Box(card, "Coin", {kLayout.coinSide, kLayout.coinSide},
                            {0, kLayout.cardSize.y / 2 - kLayout.coinFromTop});
  ui_parts::Picture(*coin, "IconCoin");
  // The caption is kept, not the button. The button's centre is at -410 + 150 = -260, so its top
  // edge at -175 stays 105 below the coin's bottom edge at -70.
  popup->infoText = small_popup::ClickingButton(card, "GetCoins", "ButtonGreen", kLayout.buttonSize,
                                                {0, -kLayout.cardSize.y / 2 + kLayout.buttonFromBottom},
                                                kLayout.buttonFont,
                                                ui_parts::On(popup, &FreeCoinsPopupManager::Give_FreeCoin))
                        .caption;
  AddPopupOpening(root);
}
}  // namespace

std::shared_ptr<engine::Template> FreeCoinPopUpTemplate() {
  return std::make_shared<engine::Template>("FreeCoinPopUp", BuildFreeCoinsPopup);
}
