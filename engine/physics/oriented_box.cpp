#include "engine/physics/oriented_box.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Direction components below this (unit vectors) count as running along the faces.
constexpr float kParallel = 1e-6f;
// Tolerance of "on the surface", relative to the distances involved, plus a floor.
constexpr float kRelativeSkin = 4e-6f;
constexpr float kAbsoluteSkin = 1e-6f;
// Share of the summed half sizes by which two boxes must overlap to count.
constexpr float kOverlapSkin = 1e-5f;
// Edge cross products shorter than this (squared) belong to parallel edges.
constexpr float kDegenerateAxis = 1e-8f;

float At(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float L1(Vector3 v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); }

// Half the extent of the box projected on axis (not necessarily unit).
float ProjectedRadius(const OrientedBox& box, Vector3 axis) {
  return box.half.x * std::fabs(Vector3::Dot(axis, box.axes[0])) +
         box.half.y * std::fabs(Vector3::Dot(axis, box.axes[1])) +
         box.half.z * std::fabs(Vector3::Dot(axis, box.axes[2]));
}

// Calls test(axis, is_edge_axis) for the 15 separating axes of two boxes, skipping the
// degenerate edge crosses; stops at the first false.
template <class Test>
bool ForEachSeparatingAxis(const OrientedBox& a, const OrientedBox& b, Test&& test) {
  for (const Vector3& axis : a.axes)
    if (!test(axis, false)) return false;
  for (const Vector3& axis : b.axes)
    if (!test(axis, false)) return false;
  for (const Vector3& ea : a.axes)
    for (const Vector3& eb : b.axes) {
      const Vector3 axis = Vector3::Cross(ea, eb);
      if (axis.SqrMagnitude() < kDegenerateAxis) continue;
      if (!test(axis, true)) return false;
    }
  return true;
}

}  // namespace

Bounds OrientedBox::Aabb() const {
  Vector3 extents;
  for (int i = 0; i < 3; ++i) {
    const float h = At(half, i);
    extents += Vector3(std::fabs(axes[i].x), std::fabs(axes[i].y), std::fabs(axes[i].z)) * h;
  }
  Bounds b;
  b.center = center;
  b.extents = extents;
  return b;
}

bool RayHitsBox(const OrientedBox& box, Vector3 origin, Vector3 direction, float max_distance, BoxRayHit& hit) {
  if (!(max_distance >= 0)) return false;
  const Vector3 rel = origin - box.center;
  const float skin = kRelativeSkin * (L1(rel) + L1(box.half)) + kAbsoluteSkin;
  float o[3], d[3], h[3];
  bool outside = false;  // beyond some face
  int face = -1;         // an axis on whose face the origin lies
  for (int i = 0; i < 3; ++i) {
    o[i] = Vector3::Dot(rel, box.axes[i]);
    d[i] = Vector3::Dot(direction, box.axes[i]);
    h[i] = At(box.half, i);
    const float a = std::fabs(o[i]);
    if (std::fabs(d[i]) < kParallel) {
      if (a >= h[i] - skin) return false;  // beside the box, or grazing its face
      continue;
    }
    if (a > h[i] + skin) {
      outside = true;
    } else if (a >= h[i] - skin) {
      // On this face; prefer the first face the ray goes in through.
      if (face < 0 || (o[face] * d[face] >= 0 && o[i] * d[i] < 0)) face = i;
    }
  }
  if (!outside) {
    if (face < 0) return false;  // starts inside
    hit.distance = 0;
    hit.normal = box.axes[face] * (o[face] > 0 ? 1.0f : -1.0f);
    return true;
  }
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  int enter_axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kParallel) continue;
    const float inv = 1.0f / d[i];
    float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enter_axis = i;
    }
    leave = std::min(leave, t2);
  }
  if (enter_axis < 0 || enter > leave || enter > max_distance + skin) return false;
  hit.distance = enter;
  hit.normal = box.axes[enter_axis] * (d[enter_axis] > 0 ? -1.0f : 1.0f);
  return true;
}

bool SweptBoxesOverlap(const OrientedBox& a, const OrientedBox& b, Vector3 motion) {
  const Vector3 start = b.center - motion - a.center;  // b's offset from a when the move began
  float t_in = 0, t_out = 1;                           // share of the move, 0..1
  return ForEachSeparatingAxis(a, b, [&](Vector3 axis, bool) {
    const float reach = ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
    const float r = reach - kOverlapSkin * reach;
    const float s0 = Vector3::Dot(axis, start), sv = Vector3::Dot(axis, motion);
    if (sv == 0) return std::fabs(s0) < r;
    float t1 = (-r - s0) / sv, t2 = (r - s0) / sv;
    if (t1 > t2) std::swap(t1, t2);
    t_in = std::max(t_in, t1);
    t_out = std::min(t_out, t2);
    return t_in < t_out;
  });
}

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) { return SweptBoxesOverlap(a, b, Vector3::Zero()); }

bool BoxPenetration(const OrientedBox& a, const OrientedBox& b, Vector3& push_direction, float& depth) {
  const Vector3 offset = b.center - a.center;
  float best = std::numeric_limits<float>::infinity();
  Vector3 best_axis;
  const bool overlap = ForEachSeparatingAxis(a, b, [&](Vector3 axis, bool edge) {
    const Vector3 unit = axis.Normalized();
    const float reach = ProjectedRadius(a, unit) + ProjectedRadius(b, unit);
    const float s = Vector3::Dot(unit, offset);
    const float d = reach - std::fabs(s);
    if (d <= kOverlapSkin * reach) return false;
    // Edge axes win only when clearly shallower: face pushes look right for boxes at rest.
    if (edge ? d < best * 0.999f : d < best) {
      best = d;
      best_axis = s >= 0 ? unit : -unit;
    }
    return true;
  });
  if (!overlap) return false;
  push_direction = best_axis;
  depth = best;
  return true;
}

}  // namespace engine
