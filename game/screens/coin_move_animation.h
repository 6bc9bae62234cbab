#pragma once
// One coin of the coin burst: a short scatter from where it appears, then the flight into the
// coin counter, at whose end the coin goes.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"

class CoinMoveAnimation : public engine::Component {
 public:
  static constexpr float kScatterDistance = 1;  // world units (screen pixels on the canvas)

  engine::Ref<engine::RectTransform> rectTransform;  // its own, taken when it wakes

  // Moves to a random point kScatterDistance away over the seconds (ease OutQuad).
  void MoveToRandomPosition(float duration);
  // Flies to the target's world position as it is now over the seconds (ease InQuad) and
  // destroys the coin on arrival.
  void MoveToTarget(const engine::Ref<engine::RectTransform>& target, float duration);
  // The current world position moved kScatterDistance in a random direction of the x-y
  // plane; unmoved in the rare draw of a point at the circle's centre.
  engine::Vector3 GetRandomPosition() const;

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Transform& Moved() const;
};
