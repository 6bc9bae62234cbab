#pragma once
// The rules of the level in play that are not the car's own: whether a swipe moves a car,
// moves left, the button gate, the exit drive, the barrier, the win and the reloads; and the
// collision feedback (shake, tilt, emoji, throw, engine sound). It sits on the level
// builder's object: one per play scene.
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "game/base/singleton_component.h"
#include "game/gameplay/emoji_car_type.h"
#include "game/level/level_data.h"

class VehicleController;

class GamePlayManager : public SingletonComponent<GamePlayManager> {
 public:
  // --- Move rules
  void MoveVehicle(VehicleController& car, SwipeDirection swipe);
  static engine::Vector3 Get_Direction_Vector(SwipeDirection swipe);
  // The half length back against the swipe input's current direction.
  static engine::Vector3 Get_OffSet(float halfLength);
  static engine::Vector3 Set_TargetPos_X_Or_Z(engine::Vector3 target, engine::Vector3 carPosition);
  static float Calculate_InParking_Speed(float distance);  // seconds
  static float Calculate_Speed_ExitPath(int pointCount);   // seconds
  static bool Is_Move_Available();
  static bool CanPressAnyButtonIn_GamePlay();

  // --- Exit drive
  void Start_Exit_Car(VehicleController& car, bool reversing);
  engine::Routine Exit_Car(engine::Ref<VehicleController> car, bool reversing);
  static engine::Vector3 Road_Center_Position_For_Car(engine::Vector3 position, SwipeDirection swipe);
  static engine::Vector3 Reverse_Move_Turn_Pos(engine::Vector3 position, SwipeDirection swipe, float halfLength);
  static float Rotate_To(SwipeDirection swipe);  // yaw, degrees
  static bool Check_Behind_Point(engine::Vector3 point, engine::Vector3 carPosition, SwipeDirection swipe);
  // The ring index where a car at carPosition joins the ring: the nearest point strictly within
  // the reach that is not ahead of it along the side it joins (the earlier of equals); -1 if none.
  static int Get_Exit_Start_Index(const std::vector<engine::Vector3>& ring, engine::Vector3 carPosition,
                                  SwipeDirection swipe);
  void Check_Barricade_Arm(engine::Vector3 carPosition);

  // --- Level end
  static bool Is_GameComplete(const VehicleController& car);
  static engine::Routine LevelComplete();
  static void Reset_Level();
  static void Next_Level();
  static void ResetLevelInGamePlay(engine::World& world);
  static engine::Vector3 Get_Reverse_Position(engine::Vector3 point);

  // --- Collision feedback
  void Do_Shake(VehicleController& car, SwipeDirection swipe, bool tiltNeighbours);
  void CollidedObjectMove(VehicleController& car, SwipeDirection swipe);
  std::vector<engine::Ref<engine::GameObject>> Check_Other_CollidedObject(engine::Vector3 direction,
                                                                          const engine::GameObject& car) const;
  static std::vector<engine::Vector3> Get_Object_CornerPos(const engine::GameObject& object);
  void Do_Rotate(engine::GameObject& object, SwipeDirection swipe, bool showEmoji);
  static std::pair<float, float> Get_Rotation(const engine::GameObject& object, SwipeDirection swipe);
  void Set_Emoji_For_Car(engine::Transform& car, EmojiCarType kind);
  static engine::Vector3 Get_Boy_ThrowForceVector();
  static void Check_For_Stop_CarEngine_Sound(const VehicleController& car);

 protected:
  // A new play scene is a new level: its moves and seconds of play start from zero.
  void Start() override;
  // Counts the seconds of play (GameManager::playSeconds) while play is on.
  void Update() override;
  // Stops "CarEngine" and "CarDrift": a looping car sound never outlives its play scene.
  void OnDestroy() override;
};
