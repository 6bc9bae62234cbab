#pragma once
// Tuning of the collision feedback: the shake of a bumping or waiting car, the tilt of what a
// bumping car strikes, the emoji over cars, the throw of a struck walking person, and the
// particle puff at the contact.
//
// The shake path of a car standing at p along the swipe's unit vector d is
// p, p + overshoot d, p - swingBack d, p - WayCheckDef::bumpRest d: a bump ends where the
// way check says a bumped car rests.

struct BumpFeedbackDef {
  // --- Shake
  float shakeSeconds = 0.3f;  // seconds of the whole shake path
  float overshoot = 3;        // world units past the start, into the contact
  float swingBack = 5;        // world units back from the start on the rebound

  // --- Tilt of a struck neighbour
  float tiltStepSeconds = 0.12f;   // seconds of each of the three steps: lean, swing back, settle
  float tiltDegrees = 8;           // lean of the first step; the swing back leans half as far the other way
  float quarterTurnYaw = 90;       // degrees of yaw of an object turned a quarter turn
  float quarterTurnTolerance = 2;  // degrees either side of quarterTurnYaw that still count as turned
  float neighbourReach = 5;        // world units the neighbour rays look ahead from the car's corners

  // --- Emoji over a car
  int emojiChanceInTen = 7;  // an emoji shows on this many of ten draws

  // --- Throw of a struck walking person, a force added once to its body (mass x units / s^2)
  float throwAlong = 1500;  // along the swipe
  float throwUp = 5000;     // upwards
};

constexpr BumpFeedbackDef DefaultBumpFeedbackDef() { return {}; }

// The particle puff a bump leaves at its contact point.
struct CollisionEffectDef {
  float lifetimeSeconds = 1;  // seconds before the puff is destroyed
  float turnedYaw = 90;       // degrees of yaw for Up and Down swipes; Left, Right and None: 0
};

constexpr CollisionEffectDef DefaultCollisionEffectDef() { return {}; }
