/*
 * Builds the boss-challenge offer popup in code: a card on a dimmed backdrop with a header, a
 * reward box, play and skip buttons, and a bottom row with theme and home. BuildOffer puts a
 * BossChallengeStartController on the root first, then fills its fields with the sprites, texts
 * and pictures it creates and binds the buttons to its methods. Measures come from kLayout, so
 * moving an element means changing a number there. BossOfferTemplate wraps the builder as a
 * template.
 */
#include "game/scenes/boss_offer_template.h"

#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "game/scenes/popup_opening.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/boss_challenge_start_controller.h"
#include "game/screens/coin_show_hide.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using ui_parts::Edge;

// Places and sizes on the 1080 x 1920 canvas, canvas units; "from the top" is from the card's
// top edge to an element's centre, "from the bottom" likewise from its bottom edge.
struct BossOfferLayout {
  Vector2 cardSize{920, 1200};
  float headerFromTop = 10;  // the ribbon stands over the card's top edge
  Vector2 rewardBoxSize{700, 300};
  // With its height of 300 the box spans 180 to 480 from the card's top, which leaves 50 units
  // above the play button, whose top edge is at 530.
  float rewardBoxFromTop = 330;
  Vector2 rewardCaptionSize{600, 90};
  float rewardCaptionFromTop = 70;  // inside the reward box
  float rewardCaptionFont = 64;
  float coinSide = 120;
  Vector2 coinTextSize{300, 130};
  float coinRowFromTop = 195;  // inside the reward box
  float coinFont = 104;
  Vector2 playSize{640, 180};
  float playFromTop = 620;
  float playFont = 88;
  Vector2 skipSize{560, 150};
  float skipFromTop = 810;
  float skipFont = 68;
  Vector2 themeSize{400, 150};  // the theme picture's own size
  // Together with homeX this spaces the bottom row: the theme picture spans x -310 to 90 and the
  // home button 170 to 330, a gap of 80.
  float themeX = -110;
  float roundSide = 160;
  float homeX = 250;
  float bottomRowFromBottom = 140;
  float iconSide = 90;
  Color backdrop{0, 0, 0, 0.6f};
};
constexpr BossOfferLayout kLayout;

void BuildOffer(GameObject& root) {
  engine::World& world = root.world();
  // Added before the card is built because the lines below store parts in it and bind the buttons
  // to it.
  auto offer = root.AddComponent<BossChallengeStartController>();
  root.AddComponent<CoinShowHide>();
  const Ref<GameObject> card = ui_parts::CardOnBackdrop(root, kLayout.cardSize, kLayout.backdrop).card;

  auto& sprites = engine::SpriteLibrary::Of(world);
  // The controller gets the pictures of all three languages; the popup itself is built with the
  // English ones.
  offer->themeEnglish = sprites.Get("ThemeButton_English");
  offer->themeFrench = sprites.Get("ThemeButton_French");
  offer->themHebrew = sprites.Get("ThemeButton_Hebrew");
  offer->bossEnglish = sprites.Get("BossHeader_English");
  offer->bossFrench = sprites.Get("BossHeader_French");
  offer->bossHebrew = sprites.Get("BossHeader_Hebrew");

  // Takes its size from the English header sprite, so bossEnglish must be fetched before this
  // line.
  offer->BossHeader = ui_parts::CardHeader(card, "BossHeader_English", offer->bossEnglish.size, kLayout.headerFromTop);

  // The reward: its caption over a coin and "+N".
  auto reward = ui_parts::Pinned(card, "Reward", Edge::Top, 0, kLayout.rewardBoxFromTop, kLayout.rewardBoxSize);
  ui_parts::SlicedPicture(*reward, "PanelDark");
  auto caption = ui_parts::Pinned(reward, "Caption", Edge::Top, 0, kLayout.rewardCaptionFromTop,
                                  kLayout.rewardCaptionSize);
  offer->rewardText = ui_parts::Label(caption, kLayout.rewardCaptionFont, {0, 0});
  // Coin and amount are centred as one row. The row is 120 + 300 = 420 wide, so the coin's centre
  // is at x -150 and the amount's at x 60; they meet at x -90.
  const float rowWidth = kLayout.coinSide + kLayout.coinTextSize.x;
  auto coin = ui_parts::Pinned(reward, "Coin", Edge::Top, (kLayout.coinSide - rowWidth) / 2, kLayout.coinRowFromTop,
                               {kLayout.coinSide, kLayout.coinSide});
  ui_parts::Picture(*coin, "IconCoin");
  auto amount = ui_parts::Pinned(reward, "Amount", Edge::Top, (rowWidth - kLayout.coinTextSize.x) / 2,
                                 kLayout.coinRowFromTop, kLayout.coinTextSize);
  offer->coinText = ui_parts::Label(amount, kLayout.coinFont, {12, 0});

  // SpriteButton is given places measured from the card's centre with y upward, so distances from
  // the top are subtracted from half the height: 600 - 620 puts Play at y -20, and 600 - 810 puts
  // Skip at -210.
  const float centreY = kLayout.cardSize.y / 2;
  offer->PlayText = ui_parts::SpriteButton(card, "Play", "ButtonGreen", kLayout.playSize,
                                           {0, centreY - kLayout.playFromTop}, kLayout.playFont,
                                           ui_parts::On(offer, &BossChallengeStartController::PlayButtonClick))
                        .caption;
  offer->skipButtonText = ui_parts::SpriteButton(card, "Skip", "ButtonBlue", kLayout.skipSize,
                                                 {0, centreY - kLayout.skipFromTop}, kLayout.skipFont,
                                                 ui_parts::On(offer, &BossChallengeStartController::SkipButton))
                              .caption;

  // The theme button is its picture, words and all; home is a round icon beside it.
  auto theme = ui_parts::Pinned(card, "Theme", Edge::Bottom, kLayout.themeX, kLayout.bottomRowFromBottom,
                                kLayout.themeSize);
  offer->Theme = ui_parts::Picture(*theme, "ThemeButton_English");
  // This picture is the button's whole face, so it has to be hit by raycasts itself for taps to
  // reach the button.
  offer->Theme->raycastTarget = true;
  auto themeButton = theme->AddComponent<engine::Button>();
  themeButton->targetGraphic = offer->Theme->SelfAs<engine::Graphic>();
  themeButton->onClick.AddListener(ui_parts::On(offer, &BossChallengeStartController::ThemeButton));
  auto home = ui_parts::Pinned(card, "Home", Edge::Bottom, kLayout.homeX, kLayout.bottomRowFromBottom,
                               {kLayout.roundSide, kLayout.roundSide});
  ui_parts::RoundIconButton(home, "RoundPurple", "IconHome", kLayout.iconSide,
                            ui_parts::On(offer, &BossChallengeStartController::HomeButton));

  // Comes last, when the card and all its contents already hang under the root.
  AddPopupOpening(root);
}
}  // namespace

std::shared_ptr<engine::Template> BossOfferTemplate() {
  // Each call makes a new template object; BuildOffer is handed over as a function and not called
  // here.
  return std::make_shared<engine::Template>("BossChallengeStart", BuildOffer);
}
