/*
 * Builds the exit popup in code and wraps the builder in a named template. The builder puts
 * ExitPopupManager on the root first, because the buttons bind to its handlers and its text and
 * button fields are filled as the parts are made. The opening is added last, once the card and its
 * contents exist.
 */
#include "game/scenes/exit_popup_template.h"

#include "game/scenes/popup_opening.h"
#include "game/scenes/small_popup_parts.h"
#include "game/screens/coin_show_hide.h"
#include "game/screens/exit_popup_manager.h"

namespace {
using engine::GameObject;
using engine::Vector2;

// Canvas units; "from the top" is from the card's top edge to an element's centre.
struct ExitPopupLayout {
  Vector2 cardSize{860, 760};
  Vector2 questionSize{760, 230};
  float questionFromTop = 350;
  float questionFont = 64;
  Vector2 buttonSize{340, 150};
  // With buttons 340 wide, each inner edge is at 195 - 170 = 25, which leaves a gap of 50 between
  // them.
  float buttonX = 195;         // Yes left of the middle, No right of it
  float buttonFromBottom = 140;
  float buttonFont = 72;
};
constexpr ExitPopupLayout kLayout;

void BuildExitPopup(GameObject& root) {
  auto popup = root.AddComponent<ExitPopupManager>();
  root.AddComponent<CoinShowHide>();
  auto card = small_popup::Card(root, kLayout.cardSize);
  popup->HeaderText = small_popup::TitleOn(small_popup::Strip(card));
  popup->DescriptionText = small_popup::CardText(card, "Description", kLayout.questionSize, kLayout.questionFromTop,
                                                 kLayout.questionFont, 2);
  // Positions on the card count from its centre with y upwards, so the bottom edge is at -380 and
  // the buttons' centre at -380 + 140 = -240.
  const float y = -kLayout.cardSize.y / 2 + kLayout.buttonFromBottom;
  popup->YesButton = small_popup::ClickingButton(card, "Yes", "ButtonRed", kLayout.buttonSize, {-kLayout.buttonX, y},
                                                 kLayout.buttonFont,
                                                 ui_parts::On(popup, &ExitPopupManager::Exit_Yes_Button_Click))
                         .button;
  popup->NoButton = small_popup::ClickingButton(card, "No", "ButtonGreen", kLayout.buttonSize, {kLayout.buttonX, y},
                                                kLayout.buttonFont,
                                                ui_parts::On(popup, &ExitPopupManager::Exit_No_Button_Click))
                        .button;
  AddPopupOpening(root);
}
}  // namespace

std::shared_ptr<engine::Template> ExitPopUpTemplate() {
  return std::make_shared<engine::Template>("ExitPopUp", BuildExitPopup);
}
