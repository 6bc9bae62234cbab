#pragma once
// Fits the play camera to the board: the whole ring road, the cars on it and the exit barrier
// fill the band of the screen that the gameplay screen's top and bottom bars leave free,
// centred in it, with a margin. The camera keeps its turn and its distance from the board and
// moves sideways; the view's size goes to the camera fitter as a main area (see Apply).
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/camera_fitter.h"
#include "game/gameplay/gameplay_screen_layout.h"
#include "game/level/board_geometry.h"

struct BoardCameraFitDef {
  float viewDistance = 1100;  // world units from the board's centre to the camera along its view
  float margin = 0.05f;       // share of the content's size kept clear on each side
  float raisedHeight = 12;    // world units above the road that a car on the ring reaches
  float barrierArmHeight = 30;  // world units above the road that the lifted barrier arm reaches
  float minBandShare = 0.3f;  // the free band never counts as less of the screen height than this
};

constexpr BoardCameraFitDef DefaultBoardCameraFitDef() { return {}; }

// The free band in viewport y (0 at the bottom, 1 at the top) on a screen of this aspect
// (width over height); the canvas scales to the screen's width.
struct ScreenBand {
  float bottom = 0, top = 1;
};
ScreenBand FreeBand(const GamePlayScreenLayout& layout, float aspect, const BoardCameraFitDef& def);

// The points that must stay in view: the ring road's outer corners at road height and at car
// height, and the barrier beside the exit road (post and lifted arm).
std::vector<engine::Vector3> BoardOutline(const board::LotBounds& lot, float roadWidth, const BoardCameraFitDef& def);

struct BoardCameraFit {
  engine::Vector3 position;     // of the camera
  float tanHalfWidth = 0;       // half the content's width plus margin, in tangent units
  float tanHalfHeight = 0;      // half the screen height the content needs, in tangent units
  float horizontalFieldOfView = 0;  // degrees: the content's width plus margin
};

// A perspective camera turned by rotation, on a screen of this aspect.
BoardCameraFit FitBoardCamera(const std::vector<engine::Vector3>& points, engine::Quaternion rotation, float aspect,
                              const GamePlayScreenLayout& layout, const BoardCameraFitDef& def);

// Sets the fitter so that it shows the fit: the screen's half height in tangent units is the
// larger of tanHalfWidth / aspect and tanHalfHeight, on every screen.
void Apply(const BoardCameraFit& fit, engine::CameraFitter& fitter);
