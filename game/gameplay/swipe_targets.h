#pragma once
// Where a scripted swipe presses: "car N" is the car the level builder made from record
// index N, pressed at the middle of its collider's top through the play camera.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/math/vector.h"

// Empty for a well-formed "car N", else what is expected.
std::string CheckSwipeTarget(std::string_view target);
// The target's screen point (pixels), or nullopt when that car is not on screen now.
std::optional<engine::Vector2> SwipeTargetPoint(engine::World& world, std::string_view target);
