#pragma once
// The ad-loading overlay: a "loading" line, and it switches itself off 20 s after it was
// switched on unless something switched it off first.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class AdLoaderPanelController : public engine::Component {
 public:
  static constexpr float kShowSeconds = 20;  // game seconds from each switching on

  engine::Ref<engine::Text> LoadingText;  // set in the scene

  void DisablePanel();
  // The text with one ellipsis: "..." added where the translation has none (before the text
  // in Hebrew, which is kept in display order).
  static std::string WithEllipsis(std::string text, bool displayOrderRightToLeft);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }
};
