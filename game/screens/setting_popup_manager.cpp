/*
 * Connects the popup's switches and buttons to settings that live elsewhere, in static accessors
 * of the sound, game data and language classes. Awake copies the saved values into the switches
 * and then listens; a tap flips the saved value and brings the switch in line with it. Start
 * paints the language marks through the same method the language buttons use. The mail, privacy
 * and share buttons build their text from app data, and the first two open nothing when their
 * address is empty.
 */
#include "game/screens/setting_popup_manager.h"

#include <cstdio>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/screens/home_screen_controller.h"
#include "game/screens/toggle_controller.h"
#include "game/state/comman_data_manager.h"
#include "game/state/common_game_data.h"

namespace {
// Shows a value on a switch without telling its listeners (which would change the setting
// again); the knob follows.
void Show(const engine::Ref<engine::Toggle>& toggle, bool on) {
  // After a tap the toggle already has the new value, so this returns at once and leaves the knob
  // to ToggleController's own listener.
  if (!toggle || toggle->isOn() == on) return;
  toggle->SetIsOnWithoutNotify(on);
  // The silent set skips that listener too, so the knob has to be moved by hand.
  if (auto knob = toggle->gameObject().GetComponent<ToggleController>()) knob->Move_Toggle_Anime();
}

// A plain address: something@somewhere, with nothing that would start the query part.
bool IsMailAddress(std::string_view address) {
  // At least one character is needed on each side of the "@": "a@b" has it at 1 and 2 < 3 holds,
  // while "a@" fails on 2 < 2 and "@b" fails on at > 0.
  const auto at = address.find('@');
  return at != std::string_view::npos && at > 0 && at + 1 < address.size() &&
         address.find_first_of("?&#%/: \t\r\n") == std::string_view::npos;
}
}  // namespace

void SettingPopupManager::SetToggles(engine::Ref<engine::Toggle> sound, engine::Ref<engine::Toggle> vibration) {
  soundToggle = std::move(sound);
  vibrationToggle = std::move(vibration);
}

// The switches take the saved values silently, before anyone listens: opening the popup
// changes no setting. Their knobs start from these values.
void SettingPopupManager::Awake() {
  // The listeners capture a Ref instead of a bare this and test it on each call, so a toggle
  // change does nothing once the Ref is empty.
  auto self = SelfAs<SettingPopupManager>();
  if (soundToggle) {
    soundToggle->SetIsOnWithoutNotify(SoundManager::isSoundEffectsOn());
    soundToggle->onValueChanged.AddListener([self](bool) {
      if (self) self->OnSoundToggleClick();
    });
  }
  if (vibrationToggle) {
    vibrationToggle->SetIsOnWithoutNotify(CommonGameData::IsHapticVibrationOn());
    vibrationToggle->onValueChanged.AddListener([self](bool) {
      if (self) self->OnVibrationToggleClick();
    });
  }
}

// Passing the saved language back in stores the same value again; the point is to paint the marks.
void SettingPopupManager::Start() { SetLanguage(GeneralDataManager::SelectedLanguage()); }

// --- Switches

void SettingPopupManager::OnSoundToggleClick() {
  // The new value is the saved one flipped, not the state of the toggle, so the two must agree
  // before a tap. Awake sets that up, and Show keeps it when this is called without a tap.
  const bool on = !SoundManager::isSoundEffectsOn();
  SoundManager::SetIsSoundEffectsOn(on);
  Show(soundToggle, on);
  // The setting is saved by now; without a sound manager just the start or stop of "Bg" is left
  // out.
  if (!SoundManager::inst) return;
  if (on)
    SoundManager::inst->Play("Bg", true, 0);
  else
    SoundManager::inst->Stop("Bg");
}

void SettingPopupManager::OnVibrationToggleClick() {
  const bool on = !CommonGameData::IsHapticVibrationOn();
  CommonGameData::SetIsHapticVibrationOn(on);
  Show(vibrationToggle, on);
}

// --- Language

void SettingPopupManager::OnClick_EnglishButton() { SetLanguage(GameLanguage::English); }
void SettingPopupManager::OnClick_FrenchButton() { SetLanguage(GameLanguage::French); }
void SettingPopupManager::OnClick_HebrewButton() { SetLanguage(GameLanguage::Hebrew); }

void SettingPopupManager::SetLanguage(GameLanguage language) {
  GeneralDataManager::SetSelectedLanguage(language);
  // Each mark is repainted on every call, so the previous language loses its selected picture
  // without anyone having to remember which it was.
  const std::pair<engine::Ref<engine::Image>, GameLanguage> marks[] = {
      {englishIndicator, GameLanguage::English},
      {frenchIndicator, GameLanguage::French},
      {hebrewIndicator, GameLanguage::Hebrew},
  };
  for (const auto& [mark, its] : marks)
    if (mark) mark->sprite = its == language ? selectedColor : unselectedColor;
  // Comes after the language is saved, so whatever the home screen reads while updating is already
  // the new choice.
  if (auto home = HomeScreenController::Instance()) home->UpdateUi();
}

// --- Buttons

void SettingPopupManager::Rate_Us_Button_Click() {
  if (GeneralDataManager::Instance) GeneralDataManager::Instance->Rate_Link_Open();
}

void SettingPopupManager::Contact_Button_Click() { SendEmail(); }

void SettingPopupManager::Share_Button_Click() { Share_Game_Link(); }

void SettingPopupManager::Privacy_Policy_Button_Click() {
  const std::string address = CommanDataManager::PrivacyPolicyLink();
  if (address.empty()) {
    engine::Log::Info("[SettingPopupManager] No privacy page address is set; nothing opened");
    return;
  }
  engine::Application::OpenURL(address);
}

void SettingPopupManager::Close_Popup_Button_Click() {
  if (!GameManager::Instance) return;
  GameManager::Instance->Play_Click_Sound();
  GameManager::Instance->Hide_Popup();
}

// --- Mail and share

void SettingPopupManager::SendEmail() {
  const std::string recipient = CommanDataManager::ContactMail();
  if (recipient.empty()) {
    engine::Log::Info("[SettingPopupManager] No contact mail address is set; no mail opened");
    return;
  }
  if (!IsMailAddress(recipient)) {
    engine::Log::Warning("[SettingPopupManager] The contact mail address \"" + recipient +
                         "\" is not a plain address; no mail opened");
    return;
  }
  // The subject and body are escaped but the recipient goes in as it stands, which is why
  // IsMailAddress has to refuse "?" and "&" first.
  engine::Application::OpenURL("mailto:" + recipient + "?subject=" + MyEscapeURL(ContactSubject()) +
                               "&body=" + MyEscapeURL(""));
}

// No share sheet on this platform: the text that would be shared goes to the log.
void SettingPopupManager::Share_Game_Link() {
  engine::Log::Info("[SettingPopupManager] No share sheet on " + engine::Application::platformName() +
                    "; \"Share your high score\" would offer:\n" + ShareText());
}

std::string SettingPopupManager::ContactSubject() {
  return engine::Application::productName() + " " + engine::Application::platformName() + " Support V" +
         engine::Application::version();
}

std::string SettingPopupManager::ShareText() {
  const std::string link = GeneralDataManager::Instance ? GeneralDataManager::Instance->androidShareAndRateLink
                                                        : std::string(GeneralDataManager::kStoreAppDetailsAddress) +
                                                              engine::Application::identifier();
  return "Snarvel 3D\nGet This 3D game and play new exciting challenge !\nDownload now and play with me!\n\nAndroid :" +
         link;
}

std::string SettingPopupManager::MyEscapeURL(std::string_view text) {
  std::string escaped;
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte such as C3 would be negative and print as FFFFFFC3; the
    // cast keeps it at two hex digits.
    const auto c = static_cast<unsigned char>(ch);
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '*';
    if (kept) {
      escaped += ch;
    } else if (c == ' ') {
      escaped += '+';
    } else {
      // Room for "%", two digits and the closing zero, so "é" comes out as %C3%A9 in two rounds.
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", c);
      escaped += code;
    }
  }
  // Form encoding writes spaces as "+"; mail programs want "%20".
  std::string out;
  // A "+" typed in the text has already become %2B, so each "+" left here stands for a space: "a+b
  // c" turns into "a%2Bb+c" and then "a%2Bb%20c".
  for (const char ch : escaped) out += ch == '+' ? std::string("%20") : std::string(1, ch);
  return out;
}
