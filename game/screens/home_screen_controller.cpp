/*
 * Keeps the home screen's labels and theme picture in step with the language and level, and opens
 * other screens and popups through GameManager. The banner follows a path of its own: ShowAds
 * starts LoadImage, which checks the address, waits for the download and switches the holder on
 * last. The picture address and the tap address are read separately from CommanDataManager, and
 * each must be a web address before it is used.
 */
#include "game/screens/home_screen_controller.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/net/web_request.h"
#include "engine/platform/application.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/screens/banner_def.h"
#include "game/state/comman_data_manager.h"
#include "game/base/saturating.h"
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
  // The labels come first so that they are refreshed even when no theme picture is set.
  Set_LevelNumber();
  if (!Theme) return;
  // There is no default case: a language value outside these three keeps the sprite already shown.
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
  const std::string number = std::to_string(SaturatingAdd(CommonGameData::LevelNumber(), 1));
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
  // Read at the moment of the tap, so a link that changed after the banner appeared is the one
  // that opens.
  const std::string address = CommanDataManager::clickUrl();
  if (address.empty()) {
    engine::Log::Warning("Click URL is empty or null.");
    return;
  }
  // The link comes from the server: only web pages are opened, never mail, files or apps.
  if (!engine::WebRequest::IsWebAddress(address)) {
    engine::Log::Warning("Not opening \"" + address + "\": the banner link is not an http or https address");
    return;
  }
  engine::Application::OpenURL(address);
  engine::Log::Info("Opening: " + address);
}

// --- Banner

void HomeScreenController::ShowAds() { StartRoutine(LoadImage(CommanDataManager::imageUrl())); }

// The address is taken by value because the coroutine can outlive the caller's string; its frame
// keeps its own copy across the wait.
engine::Routine HomeScreenController::LoadImage(std::string address) {
  if (!engine::WebRequest::IsWebAddress(address)) {
    engine::Log::Error("Failed to load image: \"" + address + "\" is not an http or https address");
    co_return;
  }
  constexpr BannerDef def = DefaultBannerDef();
  engine::WebRequest::Limits limits;
  limits.connectTimeoutSeconds = def.connectTimeoutSeconds;
  limits.timeoutSeconds = def.timeoutSeconds;
  limits.maxBodyBytes = def.maxPictureBytes;
  limits.maxPicturePixels = def.maxPicturePixels;
  // The address can be moved away here because nothing below uses it; the error messages after the
  // wait take their text from the request.
  const auto request = engine::WebRequest::GetTexture(gameObject().world(), std::move(address), limits);
  // The routine pauses here until the download ends. The cast only gives the request its base type
  // for the wait; request itself stays usable for the result.
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  // A request that succeeds but yields no texture counts as a failure too. Returning here leaves
  // the holder as it was, so no empty banner is switched on.
  if (request->result() != engine::WebRequest::Result::Success || !request->texture()) {
    engine::Log::Error("Failed to load image: " + request->error());
    co_return;
  }
  if (ClickAdsText) ClickAdsText->text = LocalizationManager::Translate("CLICKHERE");
  if (Image) {
    Image->texture = request->texture();
    Image->gameObject().SetActive(true);
    // An active object under an inactive parent is still not shown, so the parent has to be
    // switched on as well.
    if (engine::Transform* parent = Image->transform().parent()) parent->gameObject().SetActive(true);
    Image->SetNativeSize();
    // A picture larger than its room is drawn shrunk to fit, keeping its shape.
    const auto& texture = *request->texture();
    // The smallest ratio wins: a 1200 by 400 picture in a room of 600 by 300 gives 0.5 and 0.75,
    // so it is drawn at 0.5, as 600 by 200. The 1.0 in the list keeps a small picture from being
    // enlarged.
    const float fit = std::min({1.0f, def.pictureRoom.x / static_cast<float>(texture.width),
                                def.pictureRoom.y / static_cast<float>(texture.height)});
    Image->transform().SetLocalScale({fit, fit, 1});
  }
  // Done last, so the holder appears with its caption, picture and scale already in place.
  if (ScreenShowAds) ScreenShowAds->SetActive(true);
}
