#pragma once
// Oriented boxes in world space and the exact tests the physics runs on them.
#include "engine/math/bounds.h"
#include "engine/math/vector.h"

namespace engine {

struct OrientedBox {
  Vector3 center;
  Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};  // unit, orthogonal
  Vector3 half;  // half sizes along the axes, world units, >= 0

  // The world-space axis-aligned box around it.
  Bounds Aabb() const;
};

// Where a ray first meets a box.
struct BoxRayHit {
  float distance = 0;  // world units from the ray's origin
  Vector3 normal;      // outward unit normal of the face hit
};

// A ray (unit direction) against a box, up to max_distance inclusive. The rules:
// - a ray that enters the box hits it where it enters;
// - a ray whose origin lies on the box's surface hits it at distance 0 (normal of that face);
// - a ray that starts inside the box does not hit it (it leaves it);
// - a ray that runs along a face, in the face's plane, does not hit it (it grazes).
// "On the surface" allows for float rounding: a few millionths of the distances involved.
bool RayHitsBox(const OrientedBox& box, Vector3 origin, Vector3 direction, float max_distance, BoxRayHit& hit);

// Whether the boxes overlap; boxes that only touch do not.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);

// Whether b, moving in a straight line by motion (relative to a) and ending where it is now,
// overlapped a at any moment of that move. Orientations are taken as they are now.
bool SweptBoxesOverlap(const OrientedBox& a, const OrientedBox& b, Vector3 motion);

// The shortest move of b that ends its overlap with a: push_direction (unit) times depth
// (world units). False when the boxes do not overlap.
bool BoxPenetration(const OrientedBox& a, const OrientedBox& b, Vector3& push_direction, float& depth);

}  // namespace engine
