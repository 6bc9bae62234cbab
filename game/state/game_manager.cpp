/*
 * Switches between the home screen, which is kept and toggled, and the gameplay screen, which is
 * instantiated anew each time. The current screen and its object live in GeneralDataManager's
 * static members, shared with other code. Scene references are tested before use, so an unset one
 * skips its step.
 */
#include "game/state/game_manager.h"

#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/state/persistent_manager.h"

engine::Ref<GameManager> GameManager::Instance;

void GameManager::Awake() { RegisterPersistentManager(Instance, *this); }

void GameManager::HideAllPopUp() {
  if (!popupsParent) return;
  // The children are copied into references first, because destroying them at once changes the
  // list being walked.
  std::vector<engine::Ref<engine::GameObject>> popups;
  for (const auto& child : popupsParent->transform().children()) popups.emplace_back(child);
  // With no popups the opened-popup list and ActivePopUpObj are left untouched.
  if (popups.empty()) return;
  for (auto& popup : popups)
    if (popup) gameObject().world().DestroyImmediate(*popup);
  if (GeneralDataManager::Instance) GeneralDataManager::Instance->currentOpenedPopupList.clear();
  GeneralDataManager::ActivePopUpObj.Reset();
}

void GameManager::Show_Screen(GeneralDataManager::Screen activeScreen, bool destroyPreviousScreen) {
  using Screen = GeneralDataManager::Screen;
  if (activeScreen == GeneralDataManager::CurrentScreen) return;
  // The old screen must get its message before ActiveScreenObj is overwritten below.
  if (destroyPreviousScreen && GeneralDataManager::ActiveScreenObj)
    GeneralDataManager::ActiveScreenObj->SendMessage("CloseThisScreen");
  GeneralDataManager::CurrentScreen = activeScreen;
  switch (activeScreen) {
    case Screen::GamePlay:
      if (homeScreen) homeScreen->SetActive(false);
      if (gamePlayScreen)
        GeneralDataManager::ActiveScreenObj = gameObject().world().Instantiate(
            *gamePlayScreen, screenParent ? &screenParent->transform() : nullptr);
      break;
    case Screen::Home: Show_Home_Screen(); break;
    case Screen::Empty: break;
  }
}

void GameManager::Show_Home_Screen() {
  HideAllPopUp();
  if (screenParent)
    for (const auto& child : screenParent->transform().children()) gameObject().world().Destroy(*child);
  if (homeScreen) homeScreen->SetActive(true);
  // Set here too, for callers that do not come through Show_Screen.
  GeneralDataManager::CurrentScreen = GeneralDataManager::Screen::Home;
}

void GameManager::Hide_Screen() {
  if (GeneralDataManager::ActiveScreenObj) gameObject().world().Destroy(*GeneralDataManager::ActiveScreenObj);
  // With Empty as the current screen, Show_Screen can open the same screen again instead of
  // returning early.
  GeneralDataManager::CurrentScreen = GeneralDataManager::Screen::Empty;
}

void GameManager::Enable_Loading_Panel() {
  if (loadingPanel) loadingPanel->SetActive(true);
}

void GameManager::Disable_Loading_Panel() {
  if (loadingPanel) loadingPanel->SetActive(false);
}
