#include "game/screens/home_screen_controller.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/net/web_request.h"
#include "engine/platform/application.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/state/comman_data_manager.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

using GameLanguage = GeneralDataManager::GameLanguage;

void HomeScreenController::OnEnable() {
  if (GameManager::Instance) GameManager::Instance->isGameStart = false;
  UpdateUi();
  if (SoundManager::inst) SoundManager::inst->Stop("Bg");
}

void HomeScreenController::UpdateUi() {
  Set_LevelNumber();
  if (!Theme) return;
  switch (GeneralDataManager::SelectedLanguage()) {
    case GameLanguage::English: Theme->sprite = themeEnglish; break;
    case GameLanguage::French: Theme->sprite = themeFrench; break;
    case GameLanguage::Hebrew: Theme->sprite = themHebrew; break;
  }
}

void HomeScreenController::Set_LevelNumber() {
  if (PlayText) PlayText->text = LocalizationManager::Translate("PLAY");
  if (!levelText) return;
  const std::string word = LocalizationManager::Translate("LEVEL");
  const std::string number = std::to_string(CommonGameData::LevelNumber() + 1);
  levelText->text =
      GeneralDataManager::SelectedLanguage() == GameLanguage::Hebrew ? number + word + " " : word + " " + number;
}

// --- Buttons

void HomeScreenController::Play_Button_Click() {
  const auto manager = GameManager::Instance;
  if (!manager) return;
  manager->Show_Screen(GeneralDataManager::Screen::GamePlay, true);
}

void HomeScreenController::ThemeSelection_Btn_Click() {
  if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::ThemeSelection, true);
}

void HomeScreenController::Setting_Button_Click() {
  if (GameManager::Instance) GameManager::Instance->Show_Popup(GeneralDataManager::Popup::SettingPopUp, true);
}

void HomeScreenController::OnCallToActionClicked() {
  const std::string address = CommanDataManager::clickUrl();
  if (address.empty()) {
    engine::Log::Warning("Click URL is empty or null.");
    return;
  }
  engine::Application::OpenURL(address);
  engine::Log::Info("Opening: " + address);
}

// --- Banner

void HomeScreenController::ShowAds() { StartRoutine(LoadImage(CommanDataManager::imageUrl())); }

engine::Routine HomeScreenController::LoadImage(std::string address) {
  const auto request = engine::WebRequest::GetTexture(gameObject().world(), std::move(address));
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  if (request->result() != engine::WebRequest::Result::Success || !request->texture()) {
    engine::Log::Error("Failed to load image: " + request->error());
    co_return;
  }
  if (ClickAdsText) ClickAdsText->text = LocalizationManager::Translate("CLICKHERE");
  if (Image) {
    Image->texture = request->texture();
    Image->gameObject().SetActive(true);
    if (engine::Transform* parent = Image->transform().parent()) parent->gameObject().SetActive(true);
    Image->SetNativeSize();
  }
  if (ScreenShowAds) ScreenShowAds->SetActive(true);
}
