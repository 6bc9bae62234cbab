#pragma once
// Base of the components that play clips; the animation system advances every enabled one
// once per frame in FramePhase::Animators, in the order they were switched on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class AnimationHost : public Component {
 public:
  bool unscaledTime = false;  // play on real time, not scaled game time
  float speed = 1;

  // scaled and unscaled: this frame's step in game time and real time (seconds).
  virtual void Advance(float scaled_seconds, float unscaled_seconds) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }
  float Step(float scaled_seconds, float unscaled_seconds) const {
    return (unscaledTime ? unscaled_seconds : scaled_seconds) * speed;
  }
};

class AnimationSystem {
 public:
  explicit AnimationSystem(class World& world);
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void Register(AnimationHost& host);
  void Unregister(AnimationHost& host);
  void AdvanceAll(float scaled_seconds, float unscaled_seconds);

 private:
  std::vector<Ref<AnimationHost>> hosts_;
};

}  // namespace engine
