/*
 * Turns one swipe into a stopping place for the car. A check casts the rays, hands the hits to
 * PickWayStop, and writes the chosen point straight into the VehicleController on the same object,
 * along with its state. FoundWay() tells the caller whether the target was set by this check, so
 * it has to be read after the check and before the car is sent off.
 */
#include "game/gameplay/vehicle_movement_check.h"

#include <array>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/level/way_check.h"

void VehicleMovementCheck::Start() { _vehicleController = GetComponent<VehicleController>(); }

// Looks the controller up again while the reference is empty, so a check that runs before Start()
// still works.
VehicleController* VehicleMovementCheck::Controller() {
  if (!_vehicleController) _vehicleController = GetComponent<VehicleController>();
  return _vehicleController.Get();
}

void VehicleMovementCheck::Check_For_LeftRight_Movement(engine::Vector3 direction) { Check(direction, true); }

void VehicleMovementCheck::Check_For_UpDown_Movement(engine::Vector3 direction) { Check(direction, false); }

bool VehicleMovementCheck::Check_Colliding_Object_Road(const engine::GameObject& object) {
  return object.CompareTag("Road");
}

void VehicleMovementCheck::Check(engine::Vector3 direction, bool alongX) {
  // Cleared before the early returns, so a car without a controller or collider also reports no
  // way.
  _foundWay = false;
  VehicleController* car = Controller();
  if (!car) return;
  engine::Ref<engine::BoxCollider> collider = car->_boxCollider;
  if (!collider) collider = GetComponent<engine::BoxCollider>();
  if (!collider) return;

  constexpr WayCheckDef def = DefaultWayCheckDef();
  // Side rays sit across the motion: along z for a slide along x, along x for one along z.
  const auto origins = WayRayOrigins(collider->bounds().center,
                                     alongX ? VehicleOrientation::Horizontal : VehicleOrientation::Verticle, def);
  std::array<WayRay, 3> rays;
  std::array<engine::Vector3, 3> points;
  for (std::size_t k = 0; k < 3; ++k) {
    engine::RaycastHit hit;
    // A miss leaves this ray's entry at its default and its point unset; points[k] may be used
    // only for a ray that hit.
    if (!engine::Physics::Raycast(origins[k], direction, hit, def.rayReach)) continue;
    const auto object = hit.gameObject();
    rays[k] = {true, object && Check_Colliding_Object_Road(*object), hit.distance};
    points[k] = hit.point;
  }

  const WayStop stop = PickWayStop(rays, def);
  if (stop.road) car->_currentCarState = VehicleController::CarState::OnPath;
  if (stop.ray < 0) return;
  _foundWay = true;
  car->targetPos = points[static_cast<std::size_t>(stop.ray)];
  // A stop at the road leaves collisionPos at its earlier value.
  if (!stop.road) car->collisionPos = car->targetPos;
}
