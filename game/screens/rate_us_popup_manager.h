#pragma once
// The rating popup: Rate opens the store page and closes the popup, Close only closes it.
// It opens over another popup, which is on top again once it has gone.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class RateUsPopupManager : public engine::Component {
 public:
  // Set by the template.
  engine::Ref<engine::Text> DescriptionText, HeaderText;
  engine::Ref<engine::Button> CloseButton, RateButton;

  void Rate_Us_Button_Click();
  void Close_Popup_Click();
  void Destroy_Popup();

 protected:
  // The labels are translated each time the popup is switched on.
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }
};
