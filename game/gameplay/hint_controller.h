#pragma once
// The hint walk-through of an unblock-car challenge: the hand shows one car move a step, the
// swipe input takes only that car and that swipe, and the walk-through moves the car itself:
// a scripted slide of the step's cells with a bump at its end, or a real move at the last
// step. The steps come from the level builder's _UnblockCarChallengeData. It sits on the
// level builder's object; destroying it ends hint mode and takes the hand away.
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "game/base/singleton_component.h"
#include "game/gameplay/tutorial_hand.h"
#include "game/level/level_data.h"
#include "game/level/unblock_car_challenge.h"

class VehicleController;

class HintController : public SingletonComponent<HintController> {
 public:
  HintController();

  int carNumber = 0;          // the current step
  std::vector<int> carOrder;  // the car number of each step

  // Reads the steps from the level builder's record and the cars present; false (logged)
  // when a step names a car that is not there, or two cars share a number.
  bool Set_DataForHint();
  // The swipe of a step's car: by its orientation and the sign of its count, mirrored on a
  // turned lot.
  static SwipeDirection GetDirection(VehicleOrientation orientation, int count, RotateType rotateType);
  int Get_CurrentCarNumber() const;
  SwipeDirection GetCarSwipe() const;
  int StepCount() const { return static_cast<int>(carOrder.size()); }
  // The swipe input's accepted swipe on the step's car.
  void VehicleAnimation(VehicleController& car);
  // A car's move ended: the next step when it is the step's car, or the end after the last.
  void IncreaseCarNumber(int number);
  void HandAnimation(engine::Vector3 start);
  // `position` moved by the step's offset of 10 world units along the swipe.
  engine::Vector3 GetTargetPos(engine::Vector3 position) const;
  // Seconds of a scripted slide of `count` cells.
  static float CalculateSpeed(int count);

  const engine::Ref<engine::GameObject>& Hand() const { return _hand.object(); }
  bool Sliding() const { return moveAnim.IsActive(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowStep();
  // Ends the walk-through through the level builder.
  void Finish();

  std::vector<SwipeDirection> _swipeDirections;
  std::vector<int> amountTomove;
  std::map<int, engine::Ref<VehicleController>> vehicleIndexData;
  TutorialHand _hand;
  engine::Tween moveAnim;
  bool _finished = false;
};
