#pragma once
// A transform's world position moved along a curve from where it stands at the first run
// through the given points; optionally turned to face a point a little ahead on the curve.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/path.h"
#include "engine/tween/detail/tween_core.h"

namespace engine {

class PathTween final : public TweenCore {
 public:
  // look_ahead: fraction of the path's length (e.g. 0.02); 0 leaves the rotation alone.
  PathTween(Ref<Transform> transform, std::vector<Vector3> points, float seconds, PathType type, float look_ahead);

 protected:
  void Capture() override;
  void Apply(float eased, int loop, bool backward) override;

 private:
  // point: the curve's point at fraction.
  void Face(Transform& transform, float fraction, Vector3 point, bool backward);
  // LookRotation(direction), reused while the unit direction stays the same to the bit
  // (every step along a straight stretch).
  Quaternion FacingFor(Vector3 direction);

  Ref<Transform> transform_;
  std::vector<Vector3> points_;
  PathType type_;
  float look_ahead_;
  PathCurve curve_;
  Vector3 loop_shift_;  // start to end: where the next incremental loop begins
  Vector3 faced_;       // unit direction of facing_
  Quaternion facing_;
  bool has_facing_ = false;
};

}  // namespace engine
