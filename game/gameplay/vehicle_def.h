#pragma once
// Tuning of a car in play that is not its way check (game/level/way_check.h): the road-entry
// gate that holds a car at the road while leaving cars pass its entry point, its waiting
// shakes, and the bump's hit sounds.

struct VehicleDef {
  // --- Road-entry gate
  float gatePollSeconds = 0.3f;  // seconds between two looks at the leaving cars
  // A leaving car blocks while its nearest exit-ring index i lies within these many ring points
  // of the entry point's index e: e - gateBefore <= i <= e + gateAfter (indices grow along
  // the direction of travel).
  int gateBefore = 13;  // ring points before the entry point
  int gateAfter = 5;    // ring points past the entry point

  // --- Waiting at the road
  float waitingShakeSeconds = 1;  // seconds between two shakes of a waiting car
  int waitingEmojiChanceIn = 2;   // one draw in this many shows an emoji (waiting shake, first wait)

  // --- Bump sounds
  int hitSoundChanceIn = 3;  // all draws but one in this many add a numbered hit sound
  int hitSoundCount = 5;     // numbered hit sounds "CarHit 0" to "CarHit 4"

  // --- Hand position of the tutorials
  float handTowardsCamera = 0.2f;  // share of the way from the car to the main camera
};

constexpr VehicleDef DefaultVehicleDef() { return {}; }
