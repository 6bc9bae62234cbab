/*
 * Builds the game-over popup: a card on a dimmed backdrop with a ribbon, two text lines, two wide
 * buttons and a row of two round ones. The controller is put on the root first, then parts are
 * made and their references stored in its fields, while the buttons are bound to its methods. Some
 * steps read fields that earlier ones filled, so the order of the assignments matters.
 */
#include "game/scenes/game_over_template.h"

#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "game/scenes/popup_opening.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/coin_show_hide.h"
#include "game/screens/game_over_pop_controller.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using ui_parts::Edge;

// Places and sizes on the 1080 x 1920 canvas, canvas units; "from the top" is from the card's
// top edge to an element's centre, "from the bottom" likewise from its bottom edge.
struct GameOverLayout {
  Vector2 cardSize{920, 1160};
  float headerFromTop = 10;  // the ribbon stands over the card's top edge
  Vector2 titleSize{760, 110};
  float titleFromTop = 200;
  float titleFont = 84;
  Vector2 reasonSize{800, 90};
  float reasonFromTop = 310;
  float reasonFont = 58;
  Vector2 bigButtonSize{640, 180};
  // The centres of this button and Retry are 220 apart; with a height of 180 each, that leaves a
  // gap of 40.
  float secondChanceFromTop = 520;
  float retryFromTop = 740;
  float bigButtonFont = 80;
  float retryIconSide = 120;
  float roundSide = 160;
  float roundX = 150;  // the theme and home buttons either side of the middle
  float bottomRowFromBottom = 130;
  float iconSide = 90;
  Color backdrop{0, 0, 0, 0.6f};
  Color ink{0.09f, 0.23f, 0.45f};     // the title, dark on the light card
  Color warning{0.78f, 0.16f, 0.12f};  // the reason
};
constexpr GameOverLayout kLayout;

void BuildGameOver(GameObject& root) {
  engine::World& world = root.world();
  auto popup = root.AddComponent<GameOverPopController>();
  root.AddComponent<CoinShowHide>();
  const Ref<GameObject> card = ui_parts::CardOnBackdrop(root, kLayout.cardSize, kLayout.backdrop).card;

  auto& sprites = engine::SpriteLibrary::Of(world);
  popup->HeaderEnglish = sprites.Get("GameOverHeader_English");
  popup->HeaderFrench = sprites.Get("GameOverHeader_French");
  popup->HeaderHebrew = sprites.Get("GameOverHeader_Hebrew");

  // The ribbon starts as the English picture at that picture's own size, so HeaderEnglish must be
  // filled before this call. The other two pictures are only stored.
  popup->headerImage =
      ui_parts::CardHeader(card, "GameOverHeader_English", popup->HeaderEnglish.size, kLayout.headerFromTop);

  popup->levelText = ui_parts::CardLine(card, "Title", kLayout.titleSize, kLayout.titleFromTop, kLayout.titleFont, kLayout.ink);
  popup->headerText =
      ui_parts::CardLine(card, "Reason", kLayout.reasonSize, kLayout.reasonFromTop, kLayout.reasonFont, kLayout.warning);

  // Button positions count from the card's middle, so a distance from the top is taken from half
  // the height: 580 - 520 = 60 for the second chance and 580 - 740 = -160 for Retry.
  const float centreY = kLayout.cardSize.y / 2;
  const auto secondChance = ui_parts::SpriteButton(
      card, "WatchVideo", "ButtonOrange", kLayout.bigButtonSize, {0, centreY - kLayout.secondChanceFromTop},
      kLayout.bigButtonFont, ui_parts::On(popup, &GameOverPopController::WatchButtonReward));
  popup->watchVideoButton = secondChance.button->gameObject().SelfRef();
  popup->watchVideoText = secondChance.caption;
  // Dereferences watchVideoButton, so that field has to be filled first.
  popup->watchVideoButtonHighlight = AddButtonHighlight(*popup->watchVideoButton);

  // Retry: the turning arrow in a level; "SKIP" (the boss is left for the level) in a boss challenge.
  const auto retry = ui_parts::SpriteButton(card, "Retry", "ButtonGreen", kLayout.bigButtonSize,
                                            {0, centreY - kLayout.retryFromTop}, kLayout.bigButtonFont,
                                            ui_parts::On(popup, &GameOverPopController::Retry_Button));
  const Ref<GameObject> retryObject = retry.button->gameObject().SelfRef();
  // The field names do not match what they hold: challengeTextObj is the caption's object and
  // retryTextObj the arrow picture's. Both belong to the same button, and nothing here hides
  // either of them.
  popup->challengeTextObj = retry.caption->gameObject().SelfRef();
  popup->retryTextObj = ui_parts::Box(retryObject, "RetryIcon", {kLayout.retryIconSide, kLayout.retryIconSide});
  ui_parts::Picture(*popup->retryTextObj, "IconReset");

  // Pinned takes the distance from the named edge directly, so no conversion from the card's
  // middle is needed. With a side of 160 and centres at -150 and 150, the two round buttons stand
  // 140 apart.
  auto theme = ui_parts::Pinned(card, "Theme", Edge::Bottom, -kLayout.roundX, kLayout.bottomRowFromBottom,
                                {kLayout.roundSide, kLayout.roundSide});
  ui_parts::RoundIconButton(theme, "RoundPurple", "IconTheme", kLayout.iconSide,
                            ui_parts::On(popup, &GameOverPopController::ThemeButton));
  auto home = ui_parts::Pinned(card, "Home", Edge::Bottom, kLayout.roundX, kLayout.bottomRowFromBottom,
                               {kLayout.roundSide, kLayout.roundSide});
  ui_parts::RoundIconButton(home, "RoundBlue", "IconHome", kLayout.iconSide,
                            ui_parts::On(popup, &GameOverPopController::HomeButton));

  AddPopupOpening(root, "PlayWatchVideoButtonHighlightAnim");
}
}  // namespace

std::shared_ptr<engine::Template> GameOverTemplate() {
  return std::make_shared<engine::Template>("GameOver", BuildGameOver);
}
