#pragma once
// The first level's tutorial: a hand over the lot shows three swipes, one car at a time
// (car "0" Right, car "1" Left, car "2" Down), and the swipe input lets only the shown
// direction through. It sits on the level builder's object; each car that starts its exit
// drive moves it on a step. It ends after the third car, or when a car it names is gone;
// either way, and when it is destroyed with its level, the hand goes and the filter is off.
// The hand shows only while the gameplay screen is up.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/base/singleton_component.h"
#include "game/gameplay/tutorial_hand.h"
#include "game/level/level_data.h"

class VehicleController;

class FirstLevelTutorial : public SingletonComponent<FirstLevelTutorial> {
 public:
  FirstLevelTutorial();

  int carNumber = 0;  // the current step; its car is named with these digits

  // The swipe of the current step.
  SwipeDirection GetCarSwipe() const;
  // A car started its exit drive (whichever car): the next step, or the end after the third.
  void IncreaseCarNumber();
  // The hand's loop from `start` along the step's offset twice.
  void HandAnimation(engine::Vector3 start);
  // `position` moved by the step's offset: Left (-10, 0, 0), Right (10, 0, 0), Down (0, 0, -5);
  // throws std::out_of_range for another direction.
  engine::Vector3 GetTargetPos(engine::Vector3 position) const;

  bool Ended() const { return _ended; }
  // The hand while it exists.
  const engine::Ref<engine::GameObject>& Hand() const { return _hand.object(); }

 protected:
  void Awake() override;
  void Start() override;
  // Waits for the step's car while the level is being built, ends when it is gone, and shows
  // the hand only while the gameplay screen is up.
  void Update() override;
  void OnDestroy() override;

 private:
  // Finds the step's car and moves the hand over it; ends when the built level lacks it.
  void ShowStep();
  void End(const char* why);
  bool LevelBuilt() const;

  std::vector<SwipeDirection> _swipeDirections;
  TutorialHand _hand;
  engine::Ref<VehicleController> _stepCar;  // the car the hand is over
  bool _ended = false;
};
