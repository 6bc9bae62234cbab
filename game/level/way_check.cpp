/*
 * Works out where a swiped car's slide ends. WayRayOrigins gives the starts of three rays,
 * PickWayStop chooses among what they met, and StopPosition turns a hit into a place for the car's
 * centre, from which SetBackPosition and BumpRestPosition step back. No state is kept, and casting
 * the rays is left to the caller.
 */
#include "game/level/way_check.h"

#include <stdexcept>
#include <string>

namespace {
bool AlongX(SwipeDirection swipe) { return swipe == SwipeDirection::Left || swipe == SwipeDirection::Right; }

// p with the coordinate across the swipe's axis taken from lane.
engine::Vector3 KeepLane(engine::Vector3 p, engine::Vector3 lane, SwipeDirection swipe) {
  if (AlongX(swipe))
    p.z = lane.z;
  else
    p.x = lane.x;
  return p;
}
}  // namespace

WayStop PickWayStop(const std::array<WayRay, 3>& rays, const WayCheckDef& def) {
  WayStop stop;
  float best = def.noHitDistance;
  for (int k = 0; k < 3; ++k) {
    const WayRay& ray = rays[static_cast<std::size_t>(k)];
    // Tested before the third distance is compared, so on a drive-out stop.ray is still the choice
    // between the first two rays.
    if (k == 2 && ray.hit && ray.road && rays[0].hit && rays[0].road && rays[1].hit && rays[1].road) {
      stop.road = true;
      return stop;
    }
    // A tie keeps the earlier ray: distances 30, 20 and 20 give ray 1.
    if (ray.hit && ray.distance < best) {
      best = ray.distance;
      stop.ray = k;
    }
  }
  return stop;
}

std::array<engine::Vector3, 3> WayRayOrigins(engine::Vector3 centre, VehicleOrientation orientation,
                                             const WayCheckDef& def) {
  const engine::Vector3 across =
      orientation == VehicleOrientation::Horizontal ? engine::Vector3{0, 0, def.sideOffset} : engine::Vector3{def.sideOffset, 0, 0};
  // A Horizontal car centred at z 30 with sideOffset 9 gets rays at z 30, 21 and 39.
  return {centre, centre - across, centre + across};
}

engine::Vector3 SwipeVector(SwipeDirection swipe) {
  switch (swipe) {
    case SwipeDirection::Left: return {-1, 0, 0};
    case SwipeDirection::Right: return {1, 0, 0};
    case SwipeDirection::Up: return {0, 0, 1};
    case SwipeDirection::Down: return {0, 0, -1};
    case SwipeDirection::None: return {0, 0, 0};
  }
  throw std::out_of_range("SwipeDirection " + std::to_string(static_cast<int>(swipe)));
}

engine::Vector3 StopPosition(engine::Vector3 position, engine::Vector3 hit, SwipeDirection swipe, float halfLength) {
  if (swipe == SwipeDirection::None) return position;
  // Swiped Right with the hit at x 50 and halfLength 10, the centre stops at x 40. A side ray's
  // hit lies off the car's lane, so the lane is put back below.
  engine::Vector3 stop = hit - SwipeVector(swipe) * halfLength;
  stop.y = position.y;
  return KeepLane(stop, position, swipe);
}

engine::Vector3 SetBackPosition(engine::Vector3 stop, engine::Vector3 current, SwipeDirection swipe,
                                const WayCheckDef& def) {
  if (swipe == SwipeDirection::None) return current;
  return KeepLane(stop - SwipeVector(swipe) * def.setBack, current, swipe);
}

engine::Vector3 BumpRestPosition(engine::Vector3 stop, SwipeDirection swipe, const WayCheckDef& def) {
  // The lane is that of stop itself: x 40 swiped Right with bumpRest 3 rests at 37.
  return stop - SwipeVector(swipe) * def.bumpRest;
}
