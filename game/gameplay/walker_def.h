#pragma once
// Tuning of the walking people: the start, the turn and hop at a path end, the front check
// and the throw after a hit. The walk's pace (seconds per path point) and the walking height
// are fields of MovingObstacleController itself.

struct WalkerDef {
  // --- Walk
  float startDelaySeconds = 0.5f;  // seconds from the person's start to its first walk
  float lookAhead = 0.0001f;       // share of the path's length the person looks ahead while walking

  // --- Path end
  float turnSeconds = 0.6f;  // seconds of the 180-degree turn (and of the hop beside it)
  float turnDegrees = 180;   // degrees about the vertical axis
  float hopHeight = 7;       // world units the hop rises

  // --- Front check
  float rayRaise = 3;           // world units above the person's position
  float rayLength = 6;          // world units along the person's forward direction
  float recheckSeconds = 0.5f;  // seconds between checks while stopped by a car

  // --- Throw
  float spinDelaySeconds = 0.3f;  // seconds from the push to the start of the spin
  float spinSeconds = 3;          // seconds of the spin
  int spinMinDegrees = 180;       // each Euler angle of the spin's end: a whole number from min
  int spinMaxDegrees = 359;       //   to max degrees, both included
  float spinFloorHeight = 10;     // world y below which the spin stops where it is
};

constexpr WalkerDef DefaultWalkerDef() { return {}; }
