/*
 * Declares the component that holds the game's shared scene objects, popup templates and loading
 * overlay in one place, next to the kind of challenge being played. Other code reaches it through
 * the static Instance and asks it to switch screens, clear popups or toggle the overlay.
 */
#pragma once
// The persistent hub: popups, screens, overlays and the level in play.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/state/game_enums.h"
#include "game/state/general_data_manager.h"

class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> Instance;

  // --- Objects, templates and layers set by the Loading scene
  engine::Ref<engine::GameObject> homeScreen;
  // A shared_ptr keeps its template alive while this member holds it, and one that was not
  // assigned is null.
  std::shared_ptr<engine::Template> settingPopUpPrefab, exitPopUpPrefab, freeCoinPopupPrefab, rateUsPopUpPrefab,
      levelCompleteCoinRewardPopUp, bossChallengeStartPopUp, bosschallengeCompletePopUp, gameOverPopUp,
      themeSelection, talkPopUp, quizePopUp;
  engine::Ref<engine::GameObject> adLoaderPanel;
  engine::Ref<engine::GameObject> coinObj;
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::GameObject> splashScreen;
  // Unlike the members around it, this is a template and not an object already in the scene.
  std::shared_ptr<engine::Template> gamePlayScreen;
  engine::Ref<engine::GameObject> tutorialHand;
  engine::Ref<engine::GameObject> noInternetPopUp;
  engine::Ref<engine::GameObject> popupsParent;
  engine::Ref<engine::GameObject> screenParent;
  engine::Ref<engine::GameObject> canvas;

  // --- The level in play
  CurrentChallengeType challengeType = CurrentChallengeType::Level;

  // --- Popups and screens
  void HideAllPopUp();
  void Show_Screen(GeneralDataManager::Screen activeScreen, bool destroyPreviousScreen);
  void Show_Home_Screen();
  void Hide_Screen();

  // --- Loading overlay
  void Enable_Loading_Panel();
  void Disable_Loading_Panel();

 protected:
  void Awake() override;
};
