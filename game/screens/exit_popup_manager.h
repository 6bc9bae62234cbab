#pragma once
// The exit popup: asks whether to quit; Yes quits the application, No closes the popup.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class ExitPopupManager : public engine::Component {
 public:
  // Set by the template.
  engine::Ref<engine::Text> DescriptionText, HeaderText;
  engine::Ref<engine::Button> YesButton, NoButton;

  void Exit_Yes_Button_Click();
  void Exit_No_Button_Click();
  void Destroy_Popup();

 protected:
  // The labels are translated each time the popup is switched on.
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }
};
