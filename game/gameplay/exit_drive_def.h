#pragma once
// Tuning of a leaving car's drive: the move onto the road's centre line, the turn of a car
// that reached the road tail first, where it joins the exit ring and how it follows it, the
// barrier arm it lifts on the way, and the wait from the last car's exit to the win popup.
//
// A car of half length h that drives out reversing turns to face along the side it joins
// while moving (h - turnInset) further out and as far back against its direction of travel:
// with the road-centre step that puts its centre on the road's centre line.

struct ExitDriveDef {
  // --- Onto the road
  float roadCentreStep = 20;       // world units along the car's swipe from where its slide ended
  float roadCentreSeconds = 0.2f;  // seconds of that move
  float roadCentreWait = 0.2f;     // seconds from the start of that move to the next step

  // --- The turn of a car that drives out reversing
  float turnInset = 5;        // world units: the turn moves the car (half length - turnInset) out and back
  float turnSeconds = 0.2f;   // seconds of the turn (rotation and move together)
  float turnWait = 0.2f;      // seconds from the start of the turn to the path

  // --- Along the exit ring
  float startPointReach = 500;  // world units: only ring points strictly nearer can be the start
  float lookAhead = 0.02f;      // fraction of the path's length ahead that the car faces

  // --- The barrier
  float barrierWindowMargin = 3;  // world units beyond half the road width, across the road, where a car moves the arm
  float armOpenDegrees = -60;     // local z angle of the open arm, degrees (closed: 0)
  float armSwingSeconds = 0.5f;   // seconds of each swing

  // --- The win
  float levelCompleteDelay = 2;  // seconds from the last car's exit to the win popup
};

constexpr ExitDriveDef DefaultExitDriveDef() { return {}; }
