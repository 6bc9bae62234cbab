/*
 * Fills the game manager's popupTable, where an entry joins a popup kind to its template, its
 * controller's name and what the back key does, and then sets the gameplay screen. An empty back
 * function leaves the key to the generic close. WithBackButton supplies one that calls a button's
 * method on the popup's controller, so the key and the button do the same. The templates are made
 * at once, but their objects are built only when a template is instantiated. Assigning the table
 * replaces whatever the manager held before.
 */
#include "game/scenes/ui_templates.h"

#include "engine/content/resource_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/boss_offer_template.h"
#include "game/scenes/exit_popup_template.h"
#include "game/scenes/free_coins_popup_template.h"
#include "game/scenes/game_over_template.h"
#include "game/scenes/gameplay_screen_template.h"
#include "game/scenes/quiz_popup_template.h"
#include "game/scenes/rate_us_popup_template.h"
#include "game/scenes/setting_popup_template.h"
#include "game/scenes/talk_popup_template.h"
#include "game/scenes/theme_selection_template.h"
#include "game/scenes/ui_parts.h"
#include "game/scenes/victory_popup_template.h"
#include "game/screens/boss_challenge_complete_controller.h"
#include "game/screens/boss_challenge_start_controller.h"
#include "game/screens/game_over_pop_controller.h"
#include "game/screens/level_complete_reward_coin_controller.h"
#include "game/flow/game_manager.h"
#include "game/themes/theme_selection_screen_controller.h"
#include "game/flow/scene_controller.h"
#include "game/text/localization_manager.h"

namespace {
using engine::GameObject;
using engine::Template;

// The template puts the controller alone on the root, with no children or pictures.
template <class Controller>
std::shared_ptr<Template> WithController(const char* name) {
  return std::make_shared<Template>(name, [](GameObject& root) { root.AddComponent<Controller>(); });
}

using Popup = GeneralDataManager::Popup;

// A popup whose controller answers the back key with one of its buttons (a method of the
// controller or of its base).
template <class Controller, auto BackButton>
PopupEntry WithBackButton(Popup kind, const char* name, const char* controller,
                          std::shared_ptr<Template> prefab = nullptr) {
  // A null prefab falls back to the bare controller template of the same name; otherwise name is
  // not used here.
  return {kind, prefab ? prefab : WithController<Controller>(name), controller, [](engine::World& world) {
            // The controller is looked up when the key is pressed, because no popup object exists
            // yet when the table is filled. If none is found, the key does nothing. BackButton is
            // a template argument, so the function has nothing to capture and can't hold on to a
            // destroyed popup.
            if (auto popup = world.FindObjectOfType<Controller>()) ((*popup).*BackButton)();
          }};
}
}  // namespace

void AssignUiTemplates(GameManager& manager) {
  // The last field of an entry is the back action, and {} there is an empty function. The
  // controller name is plain text that the compiler can't check against the class, so renaming a
  // controller means changing it here too.
  manager.popupTable = {
      // The back key closes these four as any popup.
      {Popup::SettingPopUp, SettingPopUpTemplate(), "SettingPopupManager", {}},
      {Popup::ExitPopUp, ExitPopUpTemplate(), "ExitPopupManager", {}},
      {Popup::FreeCoinPopUp, FreeCoinPopUpTemplate(), "FreeCoinsPopupManager", {}},
      {Popup::RateUsPopUp, RateUsPopUpTemplate(), "RateUsPopupManager", {}},
      WithBackButton<LevelCompleteRewardCoinController, &LevelCompleteRewardCoinController::HomeButton>(
          Popup::LevelCompleteCoinReward, "LevelCompleteCoinReward", "LevelCompleteRewardCoinController",
          LevelCompleteCoinRewardTemplate()),
      WithBackButton<BossChallengeCompleteController, &BossChallengeCompleteController::HomeButton>(
          Popup::BossChallengeComplete, "BossChallengeComplete", "BossChallengeCompleteController",
          BossChallengeCompleteTemplate()),
      WithBackButton<BossChallengeStartController, &BossChallengeStartController::HomeButton>(
          Popup::BossChallengeStart, "BossChallengeStart", "BossChallengeStartController", BossOfferTemplate()),
      WithBackButton<GameOverPopController, &GameOverPopController::HomeButton>(
          Popup::GameOver, "GameOver", "GameOverPopController", GameOverTemplate()),
      WithBackButton<ThemeSelection::ThemeSelectionScreenController,
                     &ThemeSelection::ThemeSelectionScreenController::BackButtonClick>(
          Popup::ThemeSelection, "ThemeSelection", "ThemeSelectionScreenController", ThemeSelectionTemplate()),
      {Popup::TalkPopUp, TalkPopUpTemplate(), "ConversationSystem", {}},  // the back key: the generic close
      // Back on the quiz leaves for home as back on the victory popup does: the popup was the
      // only thing on screen, and the raised level number makes Play start the next level.
      {Popup::QuizesPopUp, QuizPopupTemplate(), "QuizScreen",
       [](engine::World&) {
         // The instance is read at the key press, not when the table is filled, and without a
         // scene controller the press is ignored.
         if (SceneController::Instance) SceneController::Instance->GoTo_GamePlayScene_At_GameStart();
       }},
  };
  // The gameplay screen is not a popup, so it stays out of the table and gets no back action here.
  manager.gamePlayScreen = GamePlayScreenTemplate();
}
