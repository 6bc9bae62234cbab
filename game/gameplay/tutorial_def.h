#pragma once
// Tuning of the first-level tutorial's and the hint walk-through's hand and of the hint's
// scripted slides.

struct TutorialDef {
  // --- The hand's loop: from over the step's car along the swipe, again and again
  float handDelaySeconds = 0.5f;  // seconds before each pass starts
  float handMoveSeconds = 1;      // seconds of one pass
  // World units of the step's offset along x (Left, Right) and z (Down) in the first level;
  // a pass covers the offset twice.
  float tutorialSideStep = 10;
  float tutorialDownStep = 5;
  float hintStep = 10;  // world units of the hint's offset, any direction; also covered twice

  // --- The hint's scripted slide of an earlier step
  float hintSlidePerCell = 20;     // world units per cell of the step's count
  float hintCellsPerSecond = 10;   // cells slid per second
};

constexpr TutorialDef DefaultTutorialDef() { return {}; }
