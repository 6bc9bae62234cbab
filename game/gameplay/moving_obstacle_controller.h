#pragma once
// A walking person of the board: walks its path to and fro, turning (or hopping) at each end,
// stops while a car stands close in front of it, and is thrown by a car that slides into it,
// which loses the level.
//
// What the person's template carries: a box collider that is a trigger while it walks, a rigid
// body that does not use gravity while it walks, and optionally an animator among its children
// (the walk), which the hit switches off. The person faces along its forward direction. When
// hit, the person's object gets the message "OnThrown" (a template may pose the person).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "game/level/level_data.h"

class MovingObstacleController : public engine::Component {
 public:
  enum class PathEndAnimation { Normal = 0, Jump = 1 };  // turn back; turn back while hopping

  MovingObstacleController();

  // --- Path
  // Each point becomes (x, -4, z); the person is put on the first one. An empty path changes
  // nothing but the stored list (a path needs at least one point to be walked).
  void Set_Path(const std::vector<Float_Vector>& path);
  // Turns the path by 180 degrees about the lot's centre; the person goes to the new first point.
  void Reverse_Path();

  // --- The walk
  // Flips the path's order, puts the person on its first point and walks it, one second a point.
  void StartAnimation();
  // At the end of a walk: the turn (and hop) by _pathEndAnimation, then the next walk.
  void GiveRotation();
  void OnAnimationUpdate();
  // A car's collider within 6 units ahead, at 3 units above the person's position, nearest first.
  bool Is_Object_In_Front() const;
  // The timed check while stopped: walks on once the way is clear.
  void ContinuousCheckAfterAnimationPause();
  void Pause_Animation();
  void Resume_Animation();
  // Seconds of a walk through pointCount points.
  float Get_AnimationSpeed(int pointCount) const { return static_cast<float>(pointCount) * AnimSpeed; }

  // --- The hit
  engine::Routine Throw_Boy();

  // --- Set on the template; read by tests
  void Set_PathEndAnimation(PathEndAnimation animation) { _pathEndAnimation = animation; }
  PathEndAnimation Get_PathEndAnimation() const { return _pathEndAnimation; }
  const std::vector<engine::Vector3>& PathData() const { return _listPathData; }
  bool IsCollided() const { return _isCollided; }
  bool IsWalking() const { return _pathAnim.IsPlaying(); }
  bool IsTurning() const { return _JumpRot.IsActive(); }

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnTriggerStay(engine::Collider& other) override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine StartRoutine_();

  std::vector<engine::Vector3> _listPathData;
  engine::Tween _pathAnim;
  engine::Tween _jumpPath;
  engine::Tween _JumpRot;
  static constexpr float AnimSpeed = 1.0f;  // walking seconds per path point
  const float _offSetInY = -4;              // world y of every path point
  PathEndAnimation _pathEndAnimation = PathEndAnimation::Normal;
  bool _isCollided = false;
  engine::Tween _boyRot;
};
