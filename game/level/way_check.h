#pragma once
// The way check: how a swiped car finds where its slide ends. Three parallel rays go along the
// swipe from the car's collider centre: one from the centre and one from each side face, the
// side offset across the car's axis. The nearest hit is the stop point, where the car's front
// ends; when all three rays meet the road the car drives out. At the end of its slide the car
// is set back a little; after a bump its shake leaves it resting a little further back.
//
// The numbers live in WayCheckDef, read by the cars in play and by the level solver alike.
// World units throughout; one cell is 10 by 10.
#include <array>

#include "engine/math/vector.h"
#include "game/level/level_data.h"

struct WayCheckDef {
  float sideOffset;     // world units from the centre ray to each side ray: half a car collider's width
  float rayReach;       // world units a ray looks ahead; the road must lie within it
  float noHitDistance;  // world units the nearest hit starts from: beyond any ray's reach
  float setBack;        // world units a car moves back from its stop point when its slide ends
  float bumpRest;       // world units short of its stop point where a bumped car rests (its shake ends there)
  float slideSpeed;     // world units per second of a slide in the lot, by default
};

constexpr WayCheckDef DefaultWayCheckDef() {
  return {
      .sideOffset = 9,
      .rayReach = 500,
      .noHitDistance = 1000,
      .setBack = 1,
      .bumpRest = 3,
      .slideSpeed = 200,
  };
}

// What one ray met first.
struct WayRay {
  bool hit = false;    // it met a collider within the reach
  bool road = false;   // that collider is the road
  float distance = 0;  // world units from the ray's origin to the hit
};

// The outcome of a way check.
struct WayStop {
  bool road = false;  // all three rays met the road: the car drives out
  int ray = -1;       // the ray whose hit is the stop point; -1 when none hit (the stop is unchanged)
  bool operator==(const WayStop&) const = default;
};

// rays: centre, first side, second side. The centre ray's hit counts when nearer than
// noHitDistance, a later ray's only when strictly nearer than the best so far. When all
// three meet the road the stop is the nearer of the centre and first side hits.
WayStop PickWayStop(const std::array<WayRay, 3>& rays, const WayCheckDef& def);

// The ray origins of a car whose collider centre is centre: the centre, then sideOffset
// across the car's axis towards -z (Horizontal) or -x (Verticle), then towards +z or +x.
std::array<engine::Vector3, 3> WayRayOrigins(engine::Vector3 centre, VehicleOrientation orientation,
                                             const WayCheckDef& def);

// The unit vector of a swipe: Left (-1, 0, 0), Right (1, 0, 0), Up (0, 0, 1), Down (0, 0, -1),
// None zero. Throws std::out_of_range for a value outside the enumeration.
engine::Vector3 SwipeVector(SwipeDirection swipe);

// Where a car standing at position ends its slide when the nearest hit is at hit: its front
// (halfLength ahead of its centre) at the hit, its height and lane kept; None: position.
engine::Vector3 StopPosition(engine::Vector3 position, engine::Vector3 hit, SwipeDirection swipe, float halfLength);
// The car setBack short of its stop point along the swipe, its lane taken from current;
// None leaves current as it is.
engine::Vector3 SetBackPosition(engine::Vector3 stop, engine::Vector3 current, SwipeDirection swipe,
                                const WayCheckDef& def);
// Where a bumped car rests: bumpRest short of its stop point along the swipe.
engine::Vector3 BumpRestPosition(engine::Vector3 stop, SwipeDirection swipe, const WayCheckDef& def);
