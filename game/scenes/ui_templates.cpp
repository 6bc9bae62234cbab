#include "game/scenes/ui_templates.h"

#include "engine/content/resource_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/gameplay_screen_template.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/boss_challenge_complete_controller.h"
#include "game/screens/boss_challenge_start_controller.h"
#include "game/screens/game_over_pop_controller.h"
#include "game/screens/level_complete_reward_coin_controller.h"
#include "game/screens/theme_selection_screen_controller.h"
#include "game/screens/toast_manager.h"
#include "game/flow/game_manager.h"
#include "game/text/localization_manager.h"

namespace {
using engine::GameObject;
using engine::Template;

std::shared_ptr<Template> Named(const char* name) {
  return std::make_shared<Template>(name, [](GameObject&) {});
}

template <class Controller>
std::shared_ptr<Template> WithController(const char* name) {
  return std::make_shared<Template>(name, [](GameObject& root) { root.AddComponent<Controller>(); });
}

using Popup = GeneralDataManager::Popup;

// A victory popup: a dimmed backdrop with the Next button.
template <class Controller>
std::shared_ptr<Template> VictoryPopup(const char* name) {
  return std::make_shared<Template>(name, [](GameObject& root) {
    auto controller = root.AddComponent<Controller>();
    auto& rect = engine::RectTransform::Of(root);
    ui_parts::Stretch(rect);
    root.AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.45f};
    const auto next = ui_parts::MakeLabelledButton(root.world(), "Next", root.SelfRef(), {560, 180}, {0, -300},
                                                   ui_parts::kButtonGreen, 80, [controller] {
                                                     if (controller) controller->NextButtonClick();
                                                   });
    next.caption->text = LocalizationManager::Translate("NEXT");
  });
}

PopupEntry Plain(Popup kind, const char* name) { return {kind, Named(name), {}, {}}; }

// A popup whose controller answers the back key with one of its buttons.
template <class Controller, void (Controller::*BackButton)()>
PopupEntry WithBackButton(Popup kind, const char* name, const char* controller,
                          std::shared_ptr<Template> prefab = nullptr) {
  return {kind, prefab ? prefab : WithController<Controller>(name), controller, [](engine::World& world) {
            if (auto popup = world.FindObjectOfType<Controller>()) ((*popup).*BackButton)();
          }};
}
}  // namespace

void AssignUiTemplates(GameManager& manager) {
  manager.popupTable = {
      Plain(Popup::SettingPopUp, "SettingPopUp"),
      Plain(Popup::ExitPopUp, "ExitPopUp"),
      Plain(Popup::FreeCoinPopUp, "FreeCoinPopUp"),
      Plain(Popup::RateUsPopUp, "RateUsPopUp"),
      WithBackButton<LevelCompleteRewardCoinController, &LevelCompleteRewardCoinController::HomeButton>(
          Popup::LevelCompleteCoinReward, "LevelCompleteCoinReward", "LevelCompleteRewardCoinController",
          VictoryPopup<LevelCompleteRewardCoinController>("LevelCompleteCoinReward")),
      WithBackButton<BossChallengeCompleteController, &BossChallengeCompleteController::HomeButton>(
          Popup::BossChallengeComplete, "BossChallengeComplete", "BossChallengeCompleteController",
          VictoryPopup<BossChallengeCompleteController>("BossChallengeComplete")),
      WithBackButton<BossChallengeStartController, &BossChallengeStartController::HomeButton>(
          Popup::BossChallengeStart, "BossChallengeStart", "BossChallengeStartController"),
      WithBackButton<GameOverPopController, &GameOverPopController::HomeButton>(Popup::GameOver, "GameOver",
                                                                                "GameOverPopController"),
      WithBackButton<ThemeSelectionScreenController, &ThemeSelectionScreenController::BackButtonClick>(
          Popup::ThemeSelection, "ThemeSelection", "ThemeSelectionScreenController"),
      Plain(Popup::TalkPopUp, "TalkPopUp"),
      Plain(Popup::QuizesPopUp, "QuizesPopUp"),
  };
  manager.gamePlayScreen = GamePlayScreenTemplate();
}

void RegisterToastTemplate(engine::World& world) {
  engine::ResourceFolder::Of(world).Register(
      "Prefab/Toast", std::make_shared<Template>("Toast", [](GameObject& root) {
        root.AddComponent<ToastManager>();
        root.world().CreateGameObject("Message", &root.transform())->AddComponent<engine::Text>();
      }));
}
