#pragma once
// Receivers for animation events that act on their own object: the animator off, the object
// off, the object destroyed.
#include "engine/core/component.h"

class GeneralAnimEvents : public engine::Component {
 public:
  void Disable_Animator_Component();
  void Disable_This_Object();
  void Destroy_This_Object();

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }
};
