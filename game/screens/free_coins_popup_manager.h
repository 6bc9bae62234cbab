#pragma once
// The free-coins popup: each press of its button grants the free-coin amount with the coin
// burst; the popup stays open until closed.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class FreeCoinsPopupManager : public engine::Component {
 public:
  // Set by the template.
  engine::Ref<engine::Text> header;
  engine::Ref<engine::Text> infoText;

  // The coins granted per press: GeneralDataManager::watchVideoCoin (0 without it).
  static int FreeCoinAmount();

  void Give_FreeCoin();
  void Close_Popup_Button_Click();

 protected:
  // The labels are translated (and, in French, switched to the French font) once.
  void Start() override;
  bool WantsUpdate() const override { return false; }
};
