/*
 * Poses a walking person from the ground covered, not from clip time. The walk clip's sampler
 * calls Pose, which compares the person's position with the one kept in a Stride and turns the
 * difference into leg, arm and body movement. The throw pose works apart from this, starting short
 * tweens on its own set of limbs.
 */
#include "game/scenes/templates/charecter_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/tween/tween.h"
#include "engine/ui/animator.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr CharecterStrideDef kStride = DefaultCharecterStrideDef();
constexpr float kThrowPoseSeconds = 0.15f;  // seconds to fling the limbs out

void Swing(const engine::Ref<engine::Transform>& limb, float degrees) {
  if (limb) limb->SetLocalRotation(Quaternion::Euler(degrees, 0, 0));
}

// The walk's state between two updates of one person.
struct Stride {
  Vector3 lastPosition;
  bool placed = false;
  float phase = 0;   // radians of the stride cycle
  float amount = 0;  // 0 standing .. 1 full stride
  float bodyY = 0;   // the body's local y at rest
};

void Pose(const CharecterLimbs& limbs, Stride& stride) {
  if (!limbs.body) return;
  const engine::Transform* person = limbs.body->parent();
  const Vector3 at = person ? person->position() : limbs.body->position();
  // The first sample measures no distance, so the stride doesn't leap from the origin. The rest
  // height has to be read before the bob is first written.
  if (!stride.placed) {
    stride.placed = true;
    stride.lastPosition = at;
    stride.bodyY = limbs.body->localPosition().y;
  }
  const Vector3 moved = at - stride.lastPosition;
  stride.lastPosition = at;
  const float walked = std::sqrt(moved.x * moved.x + moved.z * moved.z);
  const float dt = engine::Time::deltaTime();
  // At 0.05 s an update this is 0.05 / 0.2 = 0.25, so the swing is full after four; a zero dt
  // jumps straight to full or to rest.
  const float step = dt > 0 ? dt / kStride.easeInSeconds : 1;
  const bool walking = walked > 1e-4f;
  stride.amount = std::clamp(stride.amount + (walking ? step : -step), 0.0f, 1.0f);
  // With a stride of 9 units, 2.25 walked is a quarter cycle, where the sine is 1 and the legs
  // swing furthest.
  stride.phase = std::fmod(stride.phase + walked / kStride.strideLength * 2 * std::numbers::pi_v<float>,
                           2 * std::numbers::pi_v<float>);

  const float s = std::sin(stride.phase) * stride.amount;
  Swing(limbs.leftLeg, limbs.legSwing * s);
  Swing(limbs.rightLeg, -limbs.legSwing * s);
  Swing(limbs.leftArm, -limbs.armSwing * s);
  Swing(limbs.rightArm, limbs.armSwing * s);
  Vector3 body = limbs.body->localPosition();
  // The absolute sine peaks twice a cycle, once per step; starting from the rest height keeps the
  // bob from adding up.
  body.y = stride.bodyY + kStride.bobHeight * std::abs(std::sin(stride.phase)) * stride.amount;
  limbs.body->SetLocalPosition(body);
}

}  // namespace

void AddWalkAnimator(const CharecterLimbs& limbs) {
  if (!limbs.body) return;
  auto animator = limbs.body->gameObject().AddComponent<engine::Animator>();
  engine::AnimationClip walk;
  walk.name = "Walk";
  walk.length = 1;
  walk.loop = true;
  // Each call makes its own Stride, so people don't share a phase.
  walk.sample = [limbs, stride = std::make_shared<Stride>()](engine::GameObject&, float) { Pose(limbs, *stride); };
  animator->AddClip(std::move(walk));
}

CharecterThrowPose::CharecterThrowPose() {
  RegisterMethod("OnThrown", [this] { OnThrown(); });
}

void CharecterThrowPose::OnThrown() {
  const auto fling = [](const engine::Ref<engine::Transform>& limb, Vector3 euler) {
    if (limb) engine::Tween::LocalRotate(*limb, Quaternion::Euler(euler), kThrowPoseSeconds);
  };
  fling(limbs.leftArm, {-150, 0, -35});
  fling(limbs.rightArm, {-150, 0, 35});
  fling(limbs.leftLeg, {25, 0, -20});
  fling(limbs.rightLeg, {-25, 0, 20});
}
