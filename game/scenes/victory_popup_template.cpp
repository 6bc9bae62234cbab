#include "game/scenes/victory_popup_template.h"

#include <algorithm>
#include <string>

#include "engine/math/color.h"
#include "engine/tween/ease.h"
#include "engine/ui/animation.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "game/scenes/building_pictures.h"
#include "game/scenes/popup_opening.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/boss_challenge_complete_controller.h"
#include "game/screens/coin_show_hide.h"
#include "game/screens/level_complete_reward_coin_controller.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using ui_parts::Box;
using ui_parts::Edge;
using ui_parts::Label;
using ui_parts::Picture;
using ui_parts::Pinned;
using ui_parts::SlicedPicture;

// Places and sizes in canvas units; the card's children from the card's centre (or edge).
struct VictoryPopupLayout {
  Vector2 cardSize{960, 1440};
  float cardY = -40;                    // card centre below the screen centre
  Vector2 headerSize{840, 240};         // the ribbon pictures' own size
  float headerInset = 20;               // ribbon centre below the card's top edge
  Vector2 titleSize{640, 140};
  float titleInset = 230;               // title centre below the card's top edge
  float titleFont = 90;
  Vector2 rewardSize{480, 130};
  float rewardInset = 380;              // reward row centre below the card's top edge
  float coinIconSide = 100;
  float rewardFont = 84;
  Vector2 sceneSize{880, 600};          // the celebration's sky
  float sceneInset = 760;               // its centre below the card's top edge
  Vector2 roadSize{820, 70};
  float roadY = -230;                   // from the sky's centre
  Vector2 buildingStart{250, -60};      // the building's first place, from the sky's centre
  Vector2 centerTarget{0, -60};         // where the building ends
  Vector2 carSize{200, 125};
  Vector2 carStart{-310, -200};
  Vector2 messageSize{800, 150};
  float messageY = 195;
  float messageFont = 62;
  Vector2 nextSize{520, 160};
  float nextInset = 280;                // Next's centre above the card's bottom edge
  float nextFont = 80;
  float rowInset = 110;                 // the bottom row's centres above the card's bottom edge
  float roundSide = 150;
  float roundX = 330;                   // Home left and Theme right of the centre
  float roundIconSide = 84;
  Vector2 doubleSize{380, 140};
  float doubleIconSide = 90;
  float doubleFont = 76;
};
constexpr VictoryPopupLayout kLayout{};

// The opening animation, seconds.
struct VictoryPopupTiming {
  float scaleIn = 0.35f;      // the card grows from cardStartScale, OutBack
  float cardStartScale = 0.85f;  // near full size: a tap in the first frames still lands on its button
  float dimIn = 0.25f;        // the backdrop darkens to backdropAlpha
  float backdropAlpha = 0.6f;
  float addCoin = 0.4f;       // "Add_Coin_WithAnim": count-up and celebration
  float rateUs = 1.2f;        // "ShowRateUsPopUp"
  float highlight = 1.5f;     // "PlayDoubleRewardAnimation"
  float length = 1.6f;        // the opening clip
};
constexpr VictoryPopupTiming kTiming{};

constexpr Color kLevelTitleTint{0.20f, 0.46f, 0.90f};
constexpr Color kBossTitleTint{0.86f, 0.20f, 0.18f};
constexpr Color kSkyTint{0.72f, 0.88f, 1.0f};
constexpr Color kRoadTint{0.45f, 0.47f, 0.52f};
constexpr Color kMessageColour{0.09f, 0.20f, 0.45f};

struct Look {
  const char* name;
  const char* header;  // "<header><Language>" pictures
  Color titleTint;
};

// The card scales in over the darkening backdrop; the events call the controller.
engine::AnimationClip OpeningClip(const Ref<GameObject>& card, const Ref<engine::Image>& backdrop) {
  engine::AnimationClip clip;
  clip.name = "VictoryOpen";
  clip.length = kTiming.length;
  clip.sample = [card, backdrop](GameObject&, float t) {
    if (card) {
      const float grown = engine::Evaluate(engine::Ease::OutBack, std::min(t / kTiming.scaleIn, 1.0f));
      const float scale = kTiming.cardStartScale + (1 - kTiming.cardStartScale) * grown;
      card->transform().SetLocalScale({scale, scale, 1});
    }
    if (backdrop) backdrop->SetAlpha(kTiming.backdropAlpha * std::min(t / kTiming.dimIn, 1.0f));
  };
  clip.AddEvent(kTiming.addCoin, "Add_Coin_WithAnim")
      .AddEvent(kTiming.rateUs, "ShowRateUsPopUp")
      .AddEvent(kTiming.highlight, "PlayDoubleRewardAnimation");
  return clip;
}

engine::Sprite SpriteNamed(GameObject& root, const std::string& name) {
  return engine::SpriteLibrary::Of(root.world()).Get(name);
}

template <class Controller>
void Build(GameObject& root, const Look& look) {
  auto controller = root.AddComponent<Controller>();
  const Ref<GameObject> self = root.SelfRef();
  // The backdrop darkens from clear as the card opens.
  const auto [card, backdrop] = ui_parts::CardOnBackdrop(root, kLayout.cardSize, Color{0, 0, 0, 0}, {0, kLayout.cardY});
  root.AddComponent<CoinShowHide>();
  card->transform().SetLocalScale({kTiming.cardStartScale, kTiming.cardStartScale, 1});

  // --- Header and title
  controller->headerImage = ui_parts::CardHeader(card, (std::string(look.header) + "English").c_str(),
                                                 kLayout.headerSize, kLayout.headerInset);
  controller->HeaderEnglish = SpriteNamed(root, std::string(look.header) + "English");
  controller->HeaderFrench = SpriteNamed(root, std::string(look.header) + "French");
  controller->HeaderHebrew = SpriteNamed(root, std::string(look.header) + "Hebrew");
  auto title = Pinned(card, "Title", Edge::Top, 0, kLayout.titleInset, kLayout.titleSize);
  SlicedPicture(*title, "HudPill", look.titleTint);
  controller->levelText = Label(title, kLayout.titleFont, {40, 14});

  // --- Reward row: a coin and the count
  auto reward = Pinned(card, "Reward", Edge::Top, 0, kLayout.rewardInset, kLayout.rewardSize);
  SlicedPicture(*reward, "PanelDark");
  const float iconX = -kLayout.rewardSize.x / 2 + 40 + kLayout.coinIconSide / 2;
  Picture(*Box(reward, "Coin", {kLayout.coinIconSide, kLayout.coinIconSide}, {iconX, 0}), "IconCoin");
  const float countLeft = iconX + kLayout.coinIconSide / 2 + 10;
  const float countWidth = kLayout.rewardSize.x / 2 - 30 - countLeft;
  auto count = Box(reward, "Count", {countWidth, kLayout.rewardSize.y - 20}, {countLeft + countWidth / 2, 0});
  controller->coinText = Label(count, kLayout.rewardFont, {0, 0});

  // --- The celebration: a road under the sky, the building, the car, the message
  auto scene = Pinned(card, "Celebration", Edge::Top, 0, kLayout.sceneInset, kLayout.sceneSize);
  SlicedPicture(*scene, "Panel", kSkyTint);
  SlicedPicture(*Box(scene, "Road", kLayout.roadSize, {0, kLayout.roadY}), "HudPill", kRoadTint);
  controller->centerTarget = Box(scene, "CenterTarget", {10, 10}, kLayout.centerTarget)->transform().SelfAs<engine::Transform>();
  auto building = Box(scene, "Building", {320, 340}, kLayout.buildingStart);
  Picture(*building, kBuildingPictures[0]);
  controller->building = building->transform().SelfAs<engine::Transform>();
  controller->buildingSp = BuildingSprites(root.world());
  auto car = Box(scene, "Car", kLayout.carSize, kLayout.carStart);
  Picture(*car, "LoadingCar");
  controller->car = car->transform().SelfAs<engine::Transform>();
  auto message = Box(scene, "VictoryMessage", kLayout.messageSize, {0, kLayout.messageY});
  auto words = Label(message, kLayout.messageFont, {0, 0});
  words->color = kMessageColour;
  words->wrap = true;
  words->gameObject().SetActive(false);  // the celebration shows it
  controller->Victorytext = words;

  // --- Buttons
  auto next = ui_parts::SpriteButton(card, "Next", "ButtonGreen", kLayout.nextSize,
                                     {0, -kLayout.cardSize.y / 2 + kLayout.nextInset}, kLayout.nextFont,
                                     ui_parts::On<Controller>(controller, &Controller::NextButtonClick));
  controller->nextButtonText = next.caption;

  const float rowY = -kLayout.cardSize.y / 2 + kLayout.rowInset;
  auto home = Box(card, "Home", {kLayout.roundSide, kLayout.roundSide}, {-kLayout.roundX, rowY});
  ui_parts::RoundIconButton(home, "RoundBlue", "IconHome", kLayout.roundIconSide,
                            ui_parts::On<Controller>(controller, &Controller::HomeButton));
  auto theme = Box(card, "Theme", {kLayout.roundSide, kLayout.roundSide}, {kLayout.roundX, rowY});
  ui_parts::RoundIconButton(theme, "RoundPurple", "IconTheme", kLayout.roundIconSide,
                            ui_parts::On<Controller>(controller, &Controller::ThemeButton));

  // The double reward: a coin and the times the reward ends up paid ("x3").
  auto doubled = ui_parts::SpriteButton(card, "DoubleReward", "ButtonOrange", kLayout.doubleSize, {0, rowY},
                                        kLayout.doubleFont,
                                        ui_parts::On<Controller>(controller, &Controller::GiveDoubleReward));
  auto doubleObject = doubled.button->gameObject().SelfRef();
  const float coinX = -kLayout.doubleSize.x / 2 + 40 + kLayout.doubleIconSide / 2;
  Picture(*Box(doubleObject, "Coin", {kLayout.doubleIconSide, kLayout.doubleIconSide}, {coinX, 4}), "IconCoin");
  auto& captionRect = engine::RectTransform::Of(doubled.caption->gameObject());
  captionRect.SetOffsetMin({coinX + kLayout.doubleIconSide / 2 + kLayout.doubleSize.x / 2, 14});
  captionRect.SetOffsetMax({-36, -14});
  doubled.caption->text = "x" + std::to_string(controller->rewardMultiplier + 1);
  controller->weatchAdButtonObj = doubleObject;
  controller->doubleRewardAnimation = AddButtonHighlight(*doubleObject);

  root.AddComponent<engine::Animator>()->AddClip(OpeningClip(card, backdrop));
}

constexpr Look kLevelLook{"LevelCompleteCoinReward", "LevelCompleteHeader_", kLevelTitleTint};
constexpr Look kBossLook{"BossChallengeComplete", "BossCompleteHeader_", kBossTitleTint};

template <class Controller>
std::shared_ptr<engine::Template> VictoryPopupTemplate(const Look& look) {
  return std::make_shared<engine::Template>(look.name, [look](GameObject& root) { Build<Controller>(root, look); });
}
}  // namespace

void ReadVictoryPictures(engine::World& world) {
  static constexpr const char* kPictures[] = {"Panel",      "HudPill",   "PanelDark",   "IconCoin",
                                              "LoadingCar", "ButtonGreen", "ButtonOrange", "RoundBlue",
                                              "IconHome",   "RoundPurple", "IconTheme"};
  auto& sprites = engine::SpriteLibrary::Of(world);
  for (const char* name : kPictures) sprites.Find(name);
  for (const char* name : kBuildingPictures) sprites.Find(name);
  for (const char* header : {kLevelLook.header, kBossLook.header})
    for (const char* language : {"English", "French", "Hebrew"}) sprites.Find(std::string(header) + language);
}

std::shared_ptr<engine::Template> LevelCompleteCoinRewardTemplate() {
  return VictoryPopupTemplate<LevelCompleteRewardCoinController>(kLevelLook);
}

std::shared_ptr<engine::Template> BossChallengeCompleteTemplate() {
  return VictoryPopupTemplate<BossChallengeCompleteController>(kBossLook);
}
