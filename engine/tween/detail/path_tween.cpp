/*
 * Moves a transform along a curve and can turn it to face the way it is going. Capture builds the
 * curve from where the transform stands, and Apply, which needs that curve, places the transform
 * on it. Face then picks a direction, and FacingFor turns it into a rotation, reusing the last one
 * where it can.
 */
#include "engine/tween/detail/path_tween.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {
namespace {

// Compares bits, not values, so 0.0 and -0.0 differ.
bool SameBits(Vector3 a, Vector3 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

}  // namespace

PathTween::PathTween(Ref<Transform> transform, std::vector<Vector3> points, float seconds, PathType type,
                     float look_ahead)
    : transform_(std::move(transform)), points_(std::move(points)), type_(type), look_ahead_(look_ahead) {
  duration = seconds;
}

void PathTween::Capture() {
  Transform* transform = transform_.Get();
  if (!transform) return;
  const Vector3 start = transform->position();
  std::vector<Vector3> through;
  through.reserve(points_.size() + 1);
  through.push_back(start);
  // Relative points count from start, not from the point before: with start x = 1, points 2 and 5
  // become 3 and 6, and loop_shift_ is 5.
  for (const Vector3& p : points_) through.push_back(relative ? start + p : p);
  loop_shift_ = through.back() - start;
  curve_ = PathCurve(type_, std::move(through));
}

void PathTween::Apply(float eased, int loop, bool backward) {
  Transform* transform = transform_.Get();
  if (!transform) return;
  // An easing that overshoots, say to 1.1, is held at the end of the curve.
  const float fraction = std::clamp(eased, 0.0f, 1.0f);
  const Vector3 shift = loop_type == LoopType::Incremental ? loop_shift_ * static_cast<float>(loop) : Vector3{};
  const Vector3 point = curve_.PointAt(fraction);
  transform->SetPosition(point + shift);
  // Face gets the point without the loop shift, because it compares it with points of the
  // unshifted curve.
  if (look_ahead_ > 0) Face(*transform, fraction, point, backward);
}

void PathTween::Face(Transform& transform, float fraction, Vector3 point, bool backward) {
  constexpr float kTiny = 1e-10f;  // squared world units
  const float ahead = backward ? fraction - look_ahead_ : fraction + look_ahead_;
  Vector3 direction = curve_.PointAt(ahead) - point;
  if (direction.SqrMagnitude() < kTiny)  // at an end: keep the heading of the last stretch
    direction = backward ? curve_.PointAt(0) - curve_.PointAt(look_ahead_)
                         : curve_.PointAt(1) - curve_.PointAt(1 - look_ahead_);
  if (direction.SqrMagnitude() < kTiny) return;
  transform.SetRotation(FacingFor(direction));
}

Quaternion PathTween::FacingFor(Vector3 direction) {
  // LookRotation depends on the direction only through this unit vector.
  const Vector3 unit = direction.Normalized();
  if (!has_facing_ || !SameBits(unit, faced_)) {
    facing_ = Quaternion::LookRotation(direction);
    faced_ = unit;
    has_facing_ = true;
  }
  return facing_;
}

}  // namespace engine
