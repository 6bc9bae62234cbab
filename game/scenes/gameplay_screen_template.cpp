#include "game/scenes/gameplay_screen_template.h"

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/gameplay_screen_layout.h"
#include "game/gameplay/move_and_time_controller.h"
#include "game/scenes/emoji_template.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_parts.h"
#include "game/scenes/victory_popup_template.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

constexpr GamePlayScreenLayout kLayout = DefaultGamePlayScreenLayout();

// --- Places in the bars, canvas units
constexpr float kTitleY = 95;          // title pill's centre below the top edge
constexpr Vector2 kTitleSize{680, 130};
constexpr Vector2 kLevelOnlySize{680, 160};
constexpr float kLevelOnlyY = 140;     // the level-only pill's centre below the top edge
constexpr float kCounterY = 228;       // moves or timer pill's centre below the top edge
constexpr Vector2 kCounterSize{440, 104};
constexpr float kButtonY = 140;        // button centres above the bottom edge
constexpr float kButtonSide = 180;     // round buttons
constexpr float kButtonSpacing = 330;  // between button centres
constexpr float kIconSide = 100;

// --- Type, canvas units
constexpr float kTitleFont = 78, kLevelOnlyFont = 92, kCounterFont = 66;

// --- Tints of the light counter pill
constexpr Color kLevelTint{0.20f, 0.46f, 0.90f};
constexpr Color kBossTint{0.86f, 0.20f, 0.18f};
constexpr Color kMovesTint{0.96f, 0.55f, 0.10f};
constexpr Color kTimerTint{0.62f, 0.22f, 0.80f};

using ui_parts::Edge;
using ui_parts::Label;
using ui_parts::Picture;
using ui_parts::Pinned;
using ui_parts::SlicedPicture;

// A pill with a centred label.
Ref<engine::Text> Pill(const Ref<GameObject>& parent, std::string name, float inset, Vector2 size, Color tint,
                       float fontSize) {
  auto pill = Pinned(parent, std::move(name), Edge::Top, 0, inset, size);
  SlicedPicture(*pill, "HudPill", tint);
  return Label(pill, fontSize);
}

// A round button in the bottom bar with a white icon.
void IconButton(const Ref<GameObject>& parent, std::string name, float x, const char* round, const char* icon,
                std::function<void()> onClick) {
  auto object = Pinned(parent, std::move(name), Edge::Bottom, x, kButtonY, {kButtonSide, kButtonSide});
  ui_parts::RoundIconButton(object, round, icon, kIconSide, std::move(onClick));
}

Ref<GameObject> Layout(const Ref<GameObject>& root, std::string name) { return ui_parts::Layer(root, std::move(name)); }

std::function<void()> On(const Ref<GamePlayController>& screen, void (GamePlayController::*handler)()) {
  return ui_parts::On(screen, handler);
}

void BuildScreen(GameObject& root) {
  auto screen = root.AddComponent<GamePlayController>();
  AssignEmojiArt(*screen);
  ui_parts::Stretch(engine::RectTransform::Of(root));
  const Ref<GameObject> self = root.SelfRef();
  GamePlayController::Parts parts;

  auto bar = scene_parts::Object(root.world(), "TopBar", self);
  auto& barRect = engine::RectTransform::Of(*bar);
  barRect.anchorMin = {0, 1};
  barRect.anchorMax = {1, 1};
  barRect.pivot = {0.5f, 1};
  barRect.sizeDelta = {0, kLayout.topBarHeight};
  SlicedPicture(*bar, "HudBar");

  // --- The level layout: the level alone up to the limited levels, then level and moves.
  parts.screenLevel = Layout(self, "ScreenLevel");
  parts.screenLevelOnlyLevelObj = Layout(parts.screenLevel, "OnlyLevel");
  parts.onlyLevelLevelText = Pill(parts.screenLevelOnlyLevelObj, "LevelPill", kLevelOnlyY, kLevelOnlySize, kLevelTint,
                                  kLevelOnlyFont);
  parts.screenLevelMoveObj = Layout(parts.screenLevel, "LevelMoves");
  parts.moveLevelLevelText = Pill(parts.screenLevelMoveObj, "LevelPill", kTitleY, kTitleSize, kLevelTint, kTitleFont);
  const auto levelMoves = Pill(parts.screenLevelMoveObj, "MovesPill", kCounterY, kCounterSize, kMovesTint, kCounterFont);
  parts.levelMoveTimeController = parts.screenLevel->AddComponent<MoveAndTimeController>();
  parts.levelMoveTimeController->SetLabels(levelMoves, {});
  IconButton(parts.screenLevel, "Pause", -kButtonSpacing, "RoundBlue", "IconPause",
             On(screen, &GamePlayController::Pause_button_Click));
  IconButton(parts.screenLevel, "Reset", 0, "RoundOrange", "IconReset",
             On(screen, &GamePlayController::Reset_button_Click));
  IconButton(parts.screenLevel, "Hint", kButtonSpacing, "RoundGreen", "IconHint",
             On(screen, &GamePlayController::HintButtonClick));

  // --- The boss layout: its title, then the moves or, in a giant challenge, the countdown.
  parts.screenBossChallenge = Layout(self, "ScreenBossChallenge");
  parts.bossChallengeText = Pill(parts.screenBossChallenge, "BossPill", kTitleY, kTitleSize, kBossTint, kTitleFont);
  parts.screenBossChallengeMoveTextObj = Layout(parts.screenBossChallenge, "BossMoves");
  const auto bossMoves =
      Pill(parts.screenBossChallengeMoveTextObj, "MovesPill", kCounterY, kCounterSize, kMovesTint, kCounterFont);
  parts.screenBossChallengeTimerObject = Layout(parts.screenBossChallenge, "BossTimer");
  const auto timer =
      Pill(parts.screenBossChallengeTimerObject, "TimerPill", kCounterY, kCounterSize, kTimerTint, kCounterFont);
  {
    // The stopwatch on the pill's left; the time beside it.
    auto& timeRect = engine::RectTransform::Of(timer->gameObject());
    timeRect.sizeDelta = {-2 * 28 - kCounterSize.y, -16};
    timeRect.anchoredPosition = {kCounterSize.y / 2, 0};
    auto pill = timer->transform().parent()->gameObject().SelfRef();
    auto watch = scene_parts::Object(root.world(), "Icon", pill);
    auto& watchRect = engine::RectTransform::Of(*watch);
    watchRect.anchorMin = watchRect.anchorMax = {0, 0.5f};
    watchRect.sizeDelta = {80, 80};
    watchRect.anchoredPosition = {28 + 40, 2};
    Picture(*watch, "IconTimer");
  }
  parts.challengeMoveTimeController = parts.screenBossChallenge->AddComponent<MoveAndTimeController>();
  parts.challengeMoveTimeController->SetLabels(bossMoves, timer);
  IconButton(parts.screenBossChallenge, "Home", -kButtonSpacing, "RoundBlue", "IconHome",
             On(screen, &GamePlayController::ScreenBossChallenge_Home_button_Click));
  IconButton(parts.screenBossChallenge, "Reset", 0, "RoundOrange", "IconReset",
             On(screen, &GamePlayController::Reset_button_Click));
  IconButton(parts.screenBossChallenge, "Hint", kButtonSpacing, "RoundGreen", "IconHint",
             On(screen, &GamePlayController::HintButtonClick));

  screen->SetParts(std::move(parts));
  // A play ends in a victory popup: its pictures are read with the screen, not at the win.
  ReadVictoryPictures(root.world());
}
}  // namespace

std::shared_ptr<engine::Template> GamePlayScreenTemplate() {
  return std::make_shared<engine::Template>("GamePlayScreen", BuildScreen);
}
