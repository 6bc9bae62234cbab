#pragma once
// Label helpers of the small popups: a translated text, one that may wrap onto more lines,
// and a button's caption.
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/state/general_data_manager.h"
#include "game/text/display_order.h"
#include "game/text/localization_manager.h"

namespace popup_labels {

inline void Translate(const engine::Ref<engine::Text>& label, const char* key) {
  if (label) label->text = LocalizationManager::Translate(key);
}

// For a wrapping label: Hebrew (kept in display order) is turned back into reading order and
// laid out right to left, so that its lines break and stack in reading order.
inline void TranslateWrapped(const engine::Ref<engine::Text>& label, const char* key) {
  if (!label) return;
  const bool hebrew = GeneralDataManager::SelectedLanguage() == GeneralDataManager::GameLanguage::Hebrew;
  const std::string text = LocalizationManager::Translate(key);
  label->text = hebrew ? DisplayOrder(text) : text;
  label->rightToLeft = hebrew;
}

// The first label under the button.
inline engine::Ref<engine::Text> CaptionOf(const engine::Ref<engine::Button>& button) {
  return button ? button->GetComponentInChildren<engine::Text>() : engine::Ref<engine::Text>();
}

}  // namespace popup_labels
