#pragma once
// A directional light: shines along its transform's forward (+z) axis.
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {

class DirectionalLight final : public Component {
 public:
  Color color = Color::White();
  float intensity = 1;  // 0 and up

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine
