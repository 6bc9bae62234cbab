#include "game/scenes/ui_templates.h"

#include "engine/content/resource_folder.h"
#include "engine/ui/text.h"
#include "game/screens/game_play_controller.h"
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
}  // namespace

void AssignUiTemplates(GameManager& manager) {
  manager.settingPopUpPrefab = Named("SettingPopUp");
  manager.exitPopUpPrefab = Named("ExitPopUp");
  manager.freeCoinPopupPrefab = Named("FreeCoinPopUp");
  manager.rateUsPopUpPrefab = Named("RateUsPopUp");
  manager.levelCompleteCoinRewardPopUp = WithController<LevelCompleteRewardCoinController>("LevelCompleteCoinReward");
  manager.bosschallengeCompletePopUp = WithController<BossChallengeCompleteController>("BossChallengeComplete");
  manager.bossChallengeStartPopUp = WithController<BossChallengeStartController>("BossChallengeStart");
  manager.gameOverPopUp = WithController<GameOverPopController>("GameOver");
  manager.themeSelection = WithController<ThemeSelectionScreenController>("ThemeSelection");
  manager.talkPopUp = Named("TalkPopUp");
  manager.quizePopUp = Named("QuizesPopUp");
  manager.gamePlayScreen = WithController<GamePlayController>("GamePlayScreen");
}

void RegisterToastTemplate(engine::World& world) {
  engine::ResourceFolder::Of(world).Register(
      "Prefab/Toast", std::make_shared<Template>("Toast", [](GameObject& root) {
        root.AddComponent<ToastManager>();
        root.world().CreateGameObject("Message", &root.transform())->AddComponent<engine::Text>();
      }));
}
