#pragma once
// One car of the board: the way check's result, the slide in the lot, the bump and set-back,
// the road-entry gate and the hand-off to the exit drive. The car object is tagged "Vehicle".
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween.h"
#include "game/level/level_data.h"

class VehicleMovementCheck;

class VehicleController : public engine::Component {
 public:
  enum class CarState { OnField = 0, OnPath = 1, Exit = 2 };

  engine::Ref<engine::BoxCollider> _boxCollider;  // taken when the car starts
  CarState _currentCarState = CarState::OnField;
  engine::Vector3 targetPos;     // the nearest hit during a way check; the stop point after Set_Target
  engine::Vector3 collisionPos;  // the blocking hit of the last way check that did not find the road
  // The car's number from the level record (set by the level builder); -1 when it has none.
  int carNumber = -1;
  // Set by the car template: the anchor the exit trail is attached at.
  engine::Ref<engine::Transform> trailTransform;
  engine::Tween shakeTween;    // the latest shake; the exit drive stops it

  // --- The slide
  // Way check, stop point, slide and road sounds for the swipe in _lastSwipeDirection.
  void Set_Target();
  // The slide's end: the gate on the road, the bump in the lot; then the set-back.
  void OnReachBoundary();
  void After_Collision_Set_Position();
  // --- The road-entry gate (timed calls by name)
  void Check_All_Car_Passed();
  void SwipeAnimationContinuous();
  void InvokeShake();
  void Exit();
  // Whether the car reached the road tail first, seen from the point target: true unless its
  // nose points (within 30 degrees) from target towards the car.
  bool Get_Car_Reverse_Or_Not(engine::Vector3 target) const;
  // Whether the car leaves tail first: its nose points against its own swipe. It does not
  // depend on where a waiting shake has moved the car.
  bool Is_Reversing_At_HandOff() const;
  // --- Stops
  // Stops every movement of the car where it is; the car counts as in the lot again.
  void StopInFieldMovement();
  // A sliding car touched a walking person: started as a routine on that person.
  engine::Routine On_Collide_With_Moving_Object();
  // --- Exit drive helpers
  void Enable_Trail();
  void Destroy_Car();
  engine::Routine Refresh_Collider();

  // --- Accessors
  void Set_HalfLength();
  float Get_Half_Length() const { return _halfLength; }
  // Records the car's local position as its start; the level builder calls it once all
  // cars stand (turned levels after the turn).
  void SetStartPos();
  void SetVehicleAtDefaultPos();
  engine::Vector3 StartPos() const { return _startPos; }
  // The point 20 % of the way from the car to the main camera.
  engine::Vector3 GetHandPos() const;
  bool Is_Moving_In_Field() const { return _isMovingInField; }
  void Set_IsMoving_InField(bool moving) { _isMovingInField = moving; }
  SwipeDirection Get_Last_SwipeDirection() const { return _lastSwipeDirection; }
  void Set_Last_SwipeDirection(SwipeDirection swipe) { _lastSwipeDirection = swipe; }
  CarState Get_Current_CarState() const { return _currentCarState; }
  // Horizontal cars slide along x, Verticle cars along z; set by the level builder.
  void Set_Orientation(VehicleOrientation orientation) { _currentVehicleOrientation = orientation; }
  VehicleOrientation Get_CurrentOrientation() const { return _currentVehicleOrientation; }
  bool CanMove() const { return _canMove; }
  // The direction of the waiting shakes: the swipe input's direction at the last Set_Target.
  SwipeDirection SwipeDirectionContinuous() const { return _swipeDirectionContinuous; }
  engine::Vector3 PathCheckTargetPos() const { return _pathCheckTargetPos; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  static constexpr const char* kIgnoreRaycastLayer = "Ignore Raycast";  // while looking ahead; once leaving
  static constexpr const char* kObstacleLayer = "Obstacle";              // seen by other cars' rays

  engine::Routine StartRoutine_();
  // The end of a slide in the lot: pulse, hit sounds, shake, tilt of what was struck, effect.
  void Bump_();
  void SetLayer_(const char* layer);

  VehicleOrientation _currentVehicleOrientation = VehicleOrientation::Verticle;
  SwipeDirection _lastSwipeDirection = SwipeDirection::None;
  float _halfLength = 0;
  bool _canMove = false;
  engine::Ref<VehicleMovementCheck> _vehicleMovementCheck;
  engine::Vector3 _pathCheckTargetPos;
  bool _isMovingInField = false;
  engine::Vector3 _startPos;
  engine::Tween _infieldMove;
  bool _isOneTimeShakeOnBoundary = true;
  SwipeDirection _swipeDirectionContinuous = SwipeDirection::Left;
};
