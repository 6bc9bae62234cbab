#pragma once
// The cloud overlay on its persistent object: a sky, clouds that slide in from both sides and
// out again, and the little car driving under the "loading" line.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// The clouds' timing, canvas units and seconds.
struct CloudAnimationDef {
  float closeSeconds = 0.5f;        // "In": from open to covered
  float openSeconds = 0.5f;         // "Out": from covered to open, then the overlay goes
  float cameraRefitSeconds = 0.05f;  // into "Out": the camera refit, still covered
  float stagger = 0.08f;            // seconds between the first and last cloud of a side to move
  float loaderFadeSeconds = 0.2f;   // the car, road and status fade in and out
};

constexpr CloudAnimationDef DefaultCloudAnimationDef() { return {}; }

void BuildLoadingOverlay(const engine::Ref<engine::GameObject>& overlay);
