#include "game/scenes/ui_templates.h"

#include "engine/content/resource_folder.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_play_controller.h"
#include "game/scenes/emoji_template.h"
#include "game/screens/popup_home_buttons.h"
#include "game/screens/toast_manager.h"
#include "game/flow/game_manager.h"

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

PopupEntry Plain(Popup kind, const char* name) { return {kind, Named(name), {}, {}}; }

// A popup whose controller answers the back key with one of its buttons.
template <class Controller, void (Controller::*BackButton)()>
PopupEntry WithBackButton(Popup kind, const char* name, const char* controller) {
  return {kind, WithController<Controller>(name), controller, [](engine::World& world) {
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
          Popup::LevelCompleteCoinReward, "LevelCompleteCoinReward", "LevelCompleteRewardCoinController"),
      WithBackButton<BossChallengeCompleteController, &BossChallengeCompleteController::HomeButton>(
          Popup::BossChallengeComplete, "BossChallengeComplete", "BossChallengeCompleteController"),
      WithBackButton<BossChallengeStartController, &BossChallengeStartController::HomeButton>(
          Popup::BossChallengeStart, "BossChallengeStart", "BossChallengeStartController"),
      WithBackButton<GameOverPopController, &GameOverPopController::HomeButton>(Popup::GameOver, "GameOver",
                                                                                "GameOverPopController"),
      WithBackButton<ThemeSelectionScreenController, &ThemeSelectionScreenController::BackButtonClick>(
          Popup::ThemeSelection, "ThemeSelection", "ThemeSelectionScreenController"),
      Plain(Popup::TalkPopUp, "TalkPopUp"),
      Plain(Popup::QuizesPopUp, "QuizesPopUp"),
  };
  manager.gamePlayScreen = std::make_shared<Template>("GamePlayScreen", [](GameObject& root) {
    AssignEmojiArt(*root.AddComponent<GamePlayController>());
  });
}

void RegisterToastTemplate(engine::World& world) {
  engine::ResourceFolder::Of(world).Register(
      "Prefab/Toast", std::make_shared<Template>("Toast", [](GameObject& root) {
        root.AddComponent<ToastManager>();
        root.world().CreateGameObject("Message", &root.transform())->AddComponent<engine::Text>();
      }));
}
