#pragma once
// Where the gameplay screen's bars sit on the 1080 x 1920 canvas, so the board can be fitted
// between them. The screen's template builds its bars from these heights.

struct GamePlayScreenLayout {
  float canvasWidth = 1080;      // canvas units
  float canvasHeight = 1920;     // canvas units
  float topBarHeight = 300;      // canvas units from the top edge: level/boss title, moves, timer
  float bottomBarHeight = 260;   // canvas units from the bottom edge: Reset, Pause/Home, Hint
};

constexpr GamePlayScreenLayout DefaultGamePlayScreenLayout() { return {}; }
