#pragma once
// Shows one of its objects, picked at random, each time it is switched on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class RandomShowOne : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> allobjects;  // set on the template; at least one

 protected:
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }
};
