#pragma once
// The settings popup: the sound and vibration switches, the language buttons with their
// marks, and the rating, contact mail, share and privacy buttons. Every setting is read when
// the popup opens and saved as soon as it changes.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"
#include "game/state/general_data_manager.h"

class SettingPopupManager : public engine::Component {
 public:
  using GameLanguage = GeneralDataManager::GameLanguage;

  // --- Set by the template
  engine::Ref<engine::Image> englishIndicator, frenchIndicator, hebrewIndicator;
  engine::Sprite selectedColor, unselectedColor;  // the chosen language's mark and the others'
  void SetToggles(engine::Ref<engine::Toggle> sound, engine::Ref<engine::Toggle> vibration);

  // --- Switches
  void OnSoundToggleClick();
  void OnVibrationToggleClick();

  // --- Language
  void OnClick_EnglishButton();
  void OnClick_FrenchButton();
  void OnClick_HebrewButton();
  void SetLanguage(GameLanguage language);

  // --- Buttons
  void Rate_Us_Button_Click();
  void Contact_Button_Click();
  void Share_Button_Click();
  void Privacy_Policy_Button_Click();
  void Close_Popup_Button_Click();

  // Form-encoded (UTF-8, space as "+"), then every "+" as "%20".
  static std::string MyEscapeURL(std::string_view text);
  // "<product> <platform> Support V<version>".
  static std::string ContactSubject();
  static std::string ShareText();

 protected:
  void Awake() override;
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void SendEmail();
  void Share_Game_Link();

  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> vibrationToggle;
};
