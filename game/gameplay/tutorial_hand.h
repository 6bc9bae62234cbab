#pragma once
// The pointing hand of the first-level tutorial and of the hint walk-through: made from the
// game manager's hand template under the game manager's object (not part of the play scene)
// and moved in a loop from over a car along the step's swipe. Its owner destroys it.
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

class VehicleController;

class TutorialHand {
 public:
  // Makes the hand at `at` with the template's own rotation, once; false when there is no
  // game manager or hand template.
  bool Spawn(engine::Vector3 at);
  // Puts the hand at `from` and, after the def's delay, moves it to `to` in a linear pass
  // that restarts from `from` without end; the previous loop is killed.
  void Loop(engine::Vector3 from, engine::Vector3 to);
  // Shows or hides the hand; its loop runs on either way.
  void SetVisible(bool visible);
  void Destroy();
  bool Exists() const { return static_cast<bool>(_hand); }
  bool Visible() const { return _hand && _hand->activeSelf(); }
  const engine::Ref<engine::GameObject>& object() const { return _hand; }

 private:
  engine::Ref<engine::GameObject> _hand;
  engine::Tween _moveAnim;
};

// The first active car whose object is named `name` (cars are named by their record
// index); empty when there is none.
engine::Ref<VehicleController> FindCarNamed(const engine::World& world, std::string_view name);
