#pragma once
// How a walking person moves its body: the stride of the walk (an animator clip on the body,
// legs and arms swinging with the distance walked, still while the person stands) and the
// sprawl of the throw (arms flung up, legs apart when the person's object gets "OnThrown").
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

struct CharecterLimbs {
  engine::Ref<engine::Transform> body;  // a child of the person; bobs with each step
  engine::Ref<engine::Transform> leftLeg, rightLeg, leftArm, rightArm;  // pivots at hip and shoulder; may be empty
  float legSwing = 30;  // degrees either way at full stride
  float armSwing = 25;  // degrees either way at full stride
};

struct CharecterStrideDef {
  float strideLength = 9;     // world units walked in one full cycle (two steps)
  float bobHeight = 0.35f;    // world units the body rises at each step
  float easeInSeconds = 0.2f; // seconds for the swing to grow to full or die down
};

constexpr CharecterStrideDef DefaultCharecterStrideDef() { return {}; }

// Puts an animator with a looping "Walk" clip on limbs.body's object.
void AddWalkAnimator(const CharecterLimbs& limbs);

// The throw's sprawl; the person's root object carries it.
class CharecterThrowPose : public engine::Component {
 public:
  CharecterThrowPose();
  CharecterLimbs limbs;

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  void OnThrown();
};
