#pragma once
// Feeding pointer input at UI objects, for tests and scripted play: the events go to Input
// and take effect in the next frame.
#include "engine/input/input.h"
#include "engine/math/vector.h"

namespace engine {

class Component;
class GameObject;
class World;

// A press and a release at the screen point.
void FeedClickAt(Vector2 screen, int pointer_id = Input::kMousePointerId);
// A press and a release at the centre of the object's rectangle on screen. False, with
// nothing fed, when the object has no rectangle or is destroyed.
bool FeedClickOn(const GameObject& object, int pointer_id = Input::kMousePointerId);
bool FeedClickOn(const Component& component, int pointer_id = Input::kMousePointerId);
// FeedClickOn, then one frame of the world so that the click is delivered.
bool ClickNow(World& world, const GameObject& object, int pointer_id = Input::kMousePointerId);
// A press at from, moves in equal steps and a release at to, all in one frame.
void FeedDrag(Vector2 from, Vector2 to, int steps = 4, int pointer_id = Input::kMousePointerId);

}  // namespace engine
