#include "game/scenes/setting_popup_template.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/toggle.h"
#include "game/scenes/popup_opening.h"
#include "game/scenes/small_popup_parts.h"
#include "game/screens/button_sound.h"
#include "game/screens/coin_show_hide.h"
#include "game/screens/setting_popup_manager.h"
#include "game/screens/toggle_controller.h"
#include "game/text/display_order.h"

namespace {
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using ui_parts::Edge;

// Canvas units; "from the top" is from the card's top edge to an element's centre.
struct SettingPopupLayout {
  Vector2 cardSize{900, 1340};
  float gearSide = 110;         // the gear in the title strip
  Vector2 rowSize{800, 150};    // a switch row; no taller than the panel's borders, whose middle would shrink
  float soundFromTop = 275;
  float vibrationFromTop = 450;
  float rowIconSide = 110;      // the row's icon, near its left end
  float rowIconX = -300;
  Vector2 trackSize{200, 100};  // the switch
  float trackX = 250;
  float knobSide = 96;
  float knobX = 50;             // the knob rests at minus or plus this
  Vector2 languageSize{800, 140};
  float englishFromTop = 640;
  float languageSpacing = 160;  // between language button centres
  float languageFont = 70;
  float markSide = 90;
  float markX = -320;
  float roundSide = 170;        // the four buttons of the bottom row
  float roundSpacing = 210;     // between their centres
  float roundIconSide = 96;
  float bottomRowFromBottom = 140;
};
constexpr SettingPopupLayout kLayout;

// A blue row with a white icon on its left.
Ref<GameObject> Row(const Ref<GameObject>& card, std::string name, float fromTop, const char* icon) {
  auto row = ui_parts::Pinned(card, std::move(name), Edge::Top, 0, fromTop, kLayout.rowSize);
  ui_parts::SlicedPicture(*row, "PanelDark");
  auto symbol = ui_parts::Box(row, "Icon", {kLayout.rowIconSide, kLayout.rowIconSide}, {kLayout.rowIconX, 0});
  ui_parts::Picture(*symbol, icon);
  return row;
}

// The switch "name" on the row's right: the track takes the taps, the knob slides on it.
Ref<engine::Toggle> Switch(const Ref<GameObject>& row, std::string name) {
  auto& sprites = engine::SpriteLibrary::Of(row->world());
  auto track = ui_parts::Box(row, std::move(name), kLayout.trackSize, {kLayout.trackX, 0});
  auto background = ui_parts::Picture(*track, "ToggleOff");
  background->raycastTarget = true;
  auto toggle = track->AddComponent<engine::Toggle>();
  toggle->targetGraphic = background->SelfAs<engine::Graphic>();
  auto knob = ui_parts::Box(track, "Knob", {kLayout.knobSide, kLayout.knobSide}, {-kLayout.knobX, 0});
  ui_parts::Picture(*knob, "ToggleKnob");
  track->AddComponent<ToggleController>()->SetParts(knob->GetComponent<engine::RectTransform>(), background,
                                                     sprites.Get("ToggleOff"), sprites.Get("ToggleOn"));
  return toggle;
}

// A language button with its name in its own language and its mark on the left.
Ref<engine::Image> LanguageButton(const Ref<GameObject>& card, const char* name, const std::string& caption, int index,
                                  const Ref<SettingPopupManager>& popup, void (SettingPopupManager::*onClick)()) {
  const float y = kLayout.cardSize.y / 2 - kLayout.englishFromTop - index * kLayout.languageSpacing;
  const auto button = small_popup::ClickingButton(card, name, "ButtonBlue", kLayout.languageSize, {0, y},
                                                  kLayout.languageFont, ui_parts::On(popup, onClick));
  button.caption->text = caption;
  const Ref<GameObject> face = button.button->gameObject().SelfRef();
  auto mark = ui_parts::Box(face, "Mark", {kLayout.markSide, kLayout.markSide}, {kLayout.markX, 0});
  return ui_parts::Picture(*mark, "MarkOff");
}

void RoundButton(const Ref<GameObject>& card, const char* name, int slot, const char* round, const char* icon,
                 std::function<void()> onClick) {
  const float x = (slot - 1.5f) * kLayout.roundSpacing;
  auto object = ui_parts::Pinned(card, name, Edge::Bottom, x, kLayout.bottomRowFromBottom,
                                 {kLayout.roundSide, kLayout.roundSide});
  ui_parts::RoundIconButton(object, round, icon, kLayout.roundIconSide, std::move(onClick));
  object->AddComponent<ButtonSound>();
}

void BuildSettingPopup(GameObject& root) {
  auto& sprites = engine::SpriteLibrary::Of(root.world());
  auto popup = root.AddComponent<SettingPopupManager>();
  root.AddComponent<CoinShowHide>();
  const auto on = [&popup](void (SettingPopupManager::*handler)()) { return ui_parts::On(popup, handler); };

  auto card = small_popup::Card(root, kLayout.cardSize);
  auto strip = small_popup::Strip(card);
  auto gear = ui_parts::Box(strip, "Gear", {kLayout.gearSide, kLayout.gearSide});
  ui_parts::Picture(*gear, "IconSettings");
  small_popup::CornerClose(card, on(&SettingPopupManager::Close_Popup_Button_Click));

  const auto sound = Switch(Row(card, "SoundRow", kLayout.soundFromTop, "IconSoundOn"), "Sound");
  const auto vibration = Switch(Row(card, "VibrationRow", kLayout.vibrationFromTop, "IconVibration"), "Vibration");
  popup->SetToggles(sound, vibration);

  popup->selectedColor = sprites.Get("MarkOn");
  popup->unselectedColor = sprites.Get("MarkOff");
  // Each language by its own name.
  popup->englishIndicator =
      LanguageButton(card, "English", "English", 0, popup, &SettingPopupManager::OnClick_EnglishButton);
  popup->frenchIndicator =
      LanguageButton(card, "French", "Français", 1, popup, &SettingPopupManager::OnClick_FrenchButton);
  popup->hebrewIndicator =
      LanguageButton(card, "Hebrew", DisplayOrder("עברית"), 2, popup, &SettingPopupManager::OnClick_HebrewButton);

  RoundButton(card, "Rate", 0, "RoundOrange", "IconStar", on(&SettingPopupManager::Rate_Us_Button_Click));
  RoundButton(card, "Contact", 1, "RoundBlue", "IconMail", on(&SettingPopupManager::Contact_Button_Click));
  RoundButton(card, "Share", 2, "RoundGreen", "IconShare", on(&SettingPopupManager::Share_Button_Click));
  RoundButton(card, "Privacy", 3, "RoundPurple", "IconPrivacy", on(&SettingPopupManager::Privacy_Policy_Button_Click));

  AddPopupOpening(root);
}
}  // namespace

std::shared_ptr<engine::Template> SettingPopUpTemplate() {
  return std::make_shared<engine::Template>("SettingPopUp", BuildSettingPopup);
}
